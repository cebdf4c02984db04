// Marks the stencil where a shape mask's graphic is not transparent.
#pragma shader "UI/Mask"
#pragma queue Transparent
#pragma blend Alpha
#pragma cull Off
#pragma depthwrite false
#pragma property texture _MainTex white

VARYING vec2 vUv;
VARYING float vAlpha;

#pragma vertex
vec4 Vertex(VertexIn v) {
    vUv = v.uv;
    vAlpha = v.color.a;
    return ObjectToClip(v.position);
}

#pragma fragment
vec4 Fragment() {
    if (texture(_MainTex, vUv).a * vAlpha < 0.002) discard;
    return vec4(0.0);
}
