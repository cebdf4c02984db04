// The normal character, blended by _Alpha: for fading figures such as a boss seen through.
// _Cutoff 1 shows all of it, 0 none, and values between cut away a scattered share of its pixels (a
// dissolve); _BuffColor1 and _BuffColor2 glow over it while a lasting effect holds.
#pragma shader "QVBattle/CharacterNormal_AlphaBlend"
#pragma queue Transparent
#pragma property color _Color 1 1 1 1
#pragma property float _Cutoff 1
#pragma property color _RimColor 0.55 0.7 1 1
#pragma property float _RimPower 3
#pragma property color _BuffColor1 0 0 0 1
#pragma property float _BuffIntensity1 1
#pragma property color _BuffColor2 0 0 0 1
#pragma property float _BuffIntensity2 1
#pragma property float _Alpha 0.5
#pragma blend Alpha
#pragma depthwrite false

VARYING vec4 vColor;
VARYING vec3 vNormal;
VARYING vec3 vWorld;

#pragma vertex
vec4 Vertex(VertexIn v) {
    vColor = v.color;
    vNormal = NormalToWorld(v.normal);
    vWorld = ObjectToWorld(v.position);
    return WorldToClip(vWorld);
}

#pragma fragment
float Scatter(vec2 pixel) {
    return fract(sin(dot(floor(pixel), vec2(12.9898, 78.233))) * 43758.5453);
}

vec4 Fragment() {
    if (Scatter(gl_FragCoord.xy) >= _Cutoff) discard;
    vec4 color = vColor * _Color;
    vec3 normal = normalize(vNormal);
    vec3 lit = color.rgb * Lighting(normal);
    vec3 towardsEye = normalize(uCameraPosition.xyz - vWorld);
    float edge = pow(1.0 - clamp(dot(normal, towardsEye), 0.0, 1.0), _RimPower);
    lit += _RimColor.rgb * edge * _RimColor.a;
    lit += _BuffColor1.rgb * _BuffIntensity1 + _BuffColor2.rgb * _BuffIntensity2;
    return vec4(ApplyFog(lit, vWorld), color.a * _Alpha);
}
