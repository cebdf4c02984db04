// Cuts the rendered card out along the alpha of its frame's mask, so that the picture can be kept as a texture.
#pragma shader "Hidden/CardOfflineGen"
#pragma property texture _MainTex black
#pragma property texture _AlphaMask white

VARYING vec2 vUv;

#pragma vertex
vec4 Vertex(VertexIn v) {
    vUv = v.uv;
    return ObjectToClip(v.position);
}

#pragma fragment
vec4 Fragment() {
    vec4 picture = texture(_MainTex, vUv);
    float mask = texture(_AlphaMask, vUv).a;
    return vec4(picture.rgb * mask, picture.a * mask);
}
