// A sky box: three colours from the ground to the zenith, times a panorama that wraps once around the viewer.
#pragma shader "Sky/Panorama"
#pragma queue Background
#pragma property texture _MainTex white
#pragma property color _Zenith 1 1 1 1
#pragma property color _Horizon 1 1 1 1
#pragma property color _Ground 1 1 1 1

VARYING vec3 vDirection;

#pragma vertex
vec4 Vertex(VertexIn v) {
    vDirection = v.position;
    return ObjectToClip(v.position);
}

#pragma fragment
const float PI = 3.14159265;

vec4 Fragment() {
    vec3 direction = normalize(vDirection);
    vec2 uv = vec2(atan(direction.x, direction.z) / (2.0 * PI), asin(direction.y) / PI) + 0.5;
    float haze = pow(max(1.0 - abs(direction.y), 0.0), 3.0);
    vec3 tint = mix(direction.y > 0.0 ? _Zenith.rgb : _Ground.rgb, _Horizon.rgb, haze);
    // The coordinates jump at the seam, which would pick the smallest mipmap there.
    return vec4(textureLod(_MainTex, uv, 0.0).rgb * tint, 1.0);
}
