// The glow of a peat fire: a picture tinted and brightened towards its middle.
#pragma shader "Brindlemoor/Peatglow"
#pragma queue Transparent
#pragma keywords EMBERS
#pragma property texture _MainTex white
#pragma property color _TintColor 1 0.7 0.4 1
#pragma blend Additive
#pragma depthwrite false

VARYING vec2 vUv;

#pragma vertex
vec4 Vertex(VertexIn v) {
    vUv = Tile(v.uv, _MainTex_Tiling);
    return ObjectToClip(v.position);
}

#pragma fragment
vec4 Fragment() {
    vec4 colour = texture(_MainTex, vUv) * _TintColor;
#ifdef EMBERS
    colour.rgb *= 1.5 - length(vUv - 0.5);
#endif
    return colour;
}
