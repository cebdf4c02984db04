// What models draw with. The surface is opaque unless a keyword says what its alpha is for.
#pragma shader "Lit/Basic"
#pragma batchable
#pragma keywords ALPHA_CUTOUT ALPHA_BLEND UNLIT
#pragma property texture _MainTex white
#pragma property color _Color 1 1 1 1
#pragma property texture _EmissionTex white
#pragma property color _Emission 0 0 0 1
#pragma property float _Smoothness 0
#pragma property float _Cutoff 0.5

VARYING vec2 vUv;
VARYING vec4 vColor;
VARYING vec3 vWorld;
VARYING vec3 vNormal;

#pragma vertex
vec4 Vertex(VertexIn v) {
    vUv = Tile(v.uv, _MainTex_Tiling);
    vColor = v.color * _Color;
    vWorld = ObjectToWorld(v.position);
    vNormal = NormalToWorld(v.normal);
    return WorldToClip(vWorld);
}

#pragma fragment
vec3 Highlight(vec3 normal) {
    vec3 halfway = normalize(uLightDirection.xyz + normalize(uCameraPosition.xyz - vWorld));
    float tightness = exp2(2.0 + 7.0 * _Smoothness);
    float facing = clamp(4.0 * dot(normal, uLightDirection.xyz), 0.0, 1.0);
    return uLightColor.rgb * (0.5 * _Smoothness * facing * pow(max(dot(normal, halfway), 0.0), tightness));
}

vec4 Fragment() {
    vec4 color = texture(_MainTex, vUv) * vColor;
#ifdef ALPHA_CUTOUT
    if (color.a < _Cutoff) discard;
#endif
#ifndef ALPHA_BLEND
    color.a = 1.0;
#endif
#ifndef UNLIT
    vec3 normal = normalize(gl_FrontFacing ? vNormal : -vNormal);
    color.rgb = color.rgb * Lighting(normal) + Highlight(normal) + texture(_EmissionTex, vUv).rgb * _Emission.rgb;
#endif
    return vec4(ApplyFog(color.rgb, vWorld), color.a);
}
