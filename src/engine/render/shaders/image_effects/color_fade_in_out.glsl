// Covers the picture with _MainColor: not at all at _Value 0, wholly at 1.
#pragma shader "Hidden/ColorFadeInOut"
#pragma property texture _MainTex black
#pragma property color _MainColor 0 0 0 1
#pragma property float _Value 0

VARYING vec2 vUv;

#pragma vertex
vec4 Vertex(VertexIn v) {
    vUv = v.uv;
    return ObjectToClip(v.position);
}

#pragma fragment
vec4 Fragment() {
    vec4 picture = texture(_MainTex, vUv);
    return vec4(mix(picture.rgb, _MainColor.rgb, clamp(_Value, 0.0, 1.0) * _MainColor.a), picture.a);
}
