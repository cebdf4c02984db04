// Draws in place of each object's own shader into the bloom mask: its _BloomMask (1 unless its material says less),
// through the alpha of its texture.
#pragma shader "Hidden/PostEffect/BloomReplace"
#pragma property texture _MainTex white
#pragma property float _BloomMask 1

VARYING vec2 vUv;

#pragma vertex
vec4 Vertex(VertexIn v) {
    vUv = Tile(v.uv, _MainTex_Tiling);
    return ObjectToClip(v.position);
}

#pragma fragment
vec4 Fragment() {
    return vec4(_BloomMask * texture(_MainTex, vUv).a, 0.0, 0.0, 1.0);
}
