// The foreground's frosted glass: the blurred copies of the screen behind it ("_gUIBlurTex_0" and up), in the place on
// the screen where it is drawn. Two levels are blended by default, three under UIBLUR_MID and four under UIBLUR_HIGH;
// _FrostIntensity runs from the sharp screen (0) to the blend (1), and the picture and colour tint it.
#pragma shader "UI/FrostedGlass"
#pragma queue Transparent
#pragma blend Alpha
#pragma cull Off
#pragma depthwrite false
#pragma keywords UIBLUR_MID UIBLUR_HIGH
#pragma property texture _MainTex white
#pragma property color _Color 1 1 1 1
#pragma property float _FrostIntensity 1

VARYING vec2 vUv;
VARYING vec4 vColor;

#pragma vertex
vec4 Vertex(VertexIn v) {
    vUv = Tile(v.uv, _MainTex_Tiling);
    vColor = v.color * _Color;
    return ObjectToClip(v.position);
}

#pragma fragment
uniform sampler2D _gUIBlurTex_0, _gUIBlurTex_1, _gUIBlurTex_2, _gUIBlurTex_3;

vec4 Fragment() {
    vec2 onScreen = gl_FragCoord.xy * uViewportSize.zw;
    vec4 sharp = texture(_gUIBlurTex_0, onScreen);
#if defined(UIBLUR_HIGH)
    vec4 frosted = (sharp + texture(_gUIBlurTex_1, onScreen) + texture(_gUIBlurTex_2, onScreen) * 2.0 +
                    texture(_gUIBlurTex_3, onScreen) * 4.0) / 8.0;
#elif defined(UIBLUR_MID)
    vec4 frosted = (sharp + texture(_gUIBlurTex_1, onScreen) + texture(_gUIBlurTex_2, onScreen) * 2.0) / 4.0;
#else
    vec4 frosted = (sharp + texture(_gUIBlurTex_1, onScreen) * 3.0) / 4.0;
#endif
    vec4 tint = texture(_MainTex, vUv) * vColor;
    return vec4(mix(sharp.rgb, frosted.rgb, clamp(_FrostIntensity, 0.0, 1.0)) * tint.rgb, tint.a);
}
