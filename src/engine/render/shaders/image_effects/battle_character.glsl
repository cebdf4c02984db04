// A lit character of the battle that can dissolve: _Cutoff 1 shows all of it, 0 none, and values between cut away a
// scattered share of its pixels. The side turned from the battle's shadow light ("_G_Battle_Shadow_LitDir") takes on
// the shadow colour, more sharply for a greater fade exponent (y of "_G_Battle_Shadow_FadeParam"), from its start (x).
#pragma shader "Character/Battle"
#pragma queue Cutout
#pragma property texture _MainTex white
#pragma property color _Color 1 1 1 1
#pragma property float _Cutoff 1

VARYING vec2 vUv;
VARYING vec3 vNormal;
VARYING vec3 vWorld;

#pragma vertex
vec4 Vertex(VertexIn v) {
    vUv = Tile(v.uv, _MainTex_Tiling);
    vNormal = NormalToWorld(v.normal);
    vWorld = ObjectToWorld(v.position);
    return WorldToClip(vWorld);
}

#pragma fragment
uniform vec4 _G_Battle_Shadow_Color;
uniform vec4 _G_Battle_Shadow_LitDir;
uniform vec4 _G_Battle_Shadow_FadeParam;

// A fixed scatter in 0..1 for each pixel of the screen.
float Scatter(vec2 pixel) {
    return fract(sin(dot(floor(pixel), vec2(12.9898, 78.233))) * 43758.5453);
}

vec4 Fragment() {
    if (Scatter(gl_FragCoord.xy) >= _Cutoff) discard;
    vec4 color = texture(_MainTex, vUv) * _Color;
    vec3 normal = normalize(vNormal);
    vec3 lit = color.rgb * Lighting(normal);
    vec3 towardsLight = -_G_Battle_Shadow_LitDir.xyz;
    float facing = dot(towardsLight, towardsLight) > 0.0 ? dot(normal, normalize(towardsLight)) : 1.0;
    float away = clamp(_G_Battle_Shadow_FadeParam.x - facing, 0.0, 1.0);
    float shadow = 1.0 - pow(1.0 - away, max(_G_Battle_Shadow_FadeParam.y, 0.0));
    vec3 shaded = mix(lit, lit * _G_Battle_Shadow_Color.rgb, shadow * _G_Battle_Shadow_Color.a);
    return vec4(ApplyFog(shaded, vWorld), color.a);
}
