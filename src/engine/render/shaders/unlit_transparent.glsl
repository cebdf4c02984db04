#pragma shader "Unlit/Transparent"
#pragma batchable
#pragma queue Transparent
#pragma blend Alpha
#pragma depthwrite false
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
    vec4 color = texture(_MainTex, vUv) * _Color;
    return vec4(ApplyFog(color.rgb, vWorld), color.a);
}
