#pragma shader "Unlit/Texture"
#pragma batchable
#pragma property texture _MainTex white
#pragma property color _Color 1 1 1 1

VARYING vec2 vUv;
VARYING vec3 vWorld;

#pragma vertex
vec4 Vertex(VertexIn v) {
    vUv = Tile(v.uv, _MainTex_Tiling);
    vWorld = ObjectToWorld(v.position);
    return WorldToClip(vWorld);
}

#pragma fragment
vec4 Fragment() {
    return vec4(ApplyFog(texture(_MainTex, vUv).rgb * _Color.rgb, vWorld), 1.0);
}
