// The battle's character at high quality: the normal rim, and the side turned from the battle's shadow light
// takes on the shadow colour ("_G_Battle_Shadow_Color", "_G_Battle_Shadow_LitDir", "_G_Battle_Shadow_FadeParam").
// _Cutoff 1 shows all of it, 0 none, and values between cut away a scattered share of its pixels (a
// dissolve); _BuffColor1 and _BuffColor2 glow over it while a lasting effect holds.
#pragma shader "QVBattle/CharacterHigh"
#pragma queue Cutout
#pragma property color _Color 1 1 1 1
#pragma property float _Cutoff 1
#pragma property color _RimColor 0.55 0.7 1 1
#pragma property float _RimPower 3
#pragma property color _BuffColor1 0 0 0 1
#pragma property float _BuffIntensity1 1
#pragma property color _BuffColor2 0 0 0 1
#pragma property float _BuffIntensity2 1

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
uniform vec4 _G_Battle_Shadow_Color;
uniform vec4 _G_Battle_Shadow_LitDir;
uniform vec4 _G_Battle_Shadow_FadeParam;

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
    vec3 towardsLight = -_G_Battle_Shadow_LitDir.xyz;
    float facing = dot(towardsLight, towardsLight) > 0.0 ? dot(normal, normalize(towardsLight)) : 1.0;
    float away = clamp(_G_Battle_Shadow_FadeParam.x - facing, 0.0, 1.0);
    float shadow = 1.0 - pow(1.0 - away, max(_G_Battle_Shadow_FadeParam.y, 0.0));
    lit = mix(lit, lit * _G_Battle_Shadow_Color.rgb, shadow * _G_Battle_Shadow_Color.a);
    lit += _BuffColor1.rgb * _BuffIntensity1 + _BuffColor2.rgb * _BuffIntensity2;
    return vec4(ApplyFog(lit, vWorld), color.a);
}
