#pragma shader "Engine/Copy"
#pragma property texture _MainTex black

VARYING vec2 vUv;

#pragma vertex
vec4 Vertex(VertexIn v) {
    vUv = v.uv;
    return ObjectToClip(v.position);
}

#pragma fragment
vec4 Fragment() {
    return texture(_MainTex, vUv);
}
