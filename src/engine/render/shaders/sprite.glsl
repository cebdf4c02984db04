#pragma shader "Sprite/Default"
#pragma batchable
#pragma queue Transparent
#pragma blend Alpha
#pragma cull Off
#pragma depthwrite false
#pragma property texture _MainTex white
#pragma property color _Color 1 1 1 1

VARYING vec2 vUv;
VARYING vec4 vColor;

#pragma vertex
vec4 Vertex(VertexIn v) {
    vUv = Tile(v.uv, _MainTex_Tiling);
    vColor = v.color * _Color;
    return ObjectToClip(v.position);
}

#pragma fragment
vec4 Fragment() {
    return texture(_MainTex, vUv) * vColor;
}
