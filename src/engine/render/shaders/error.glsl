#pragma shader "Engine/Error"
#pragma cull Off

#pragma vertex
vec4 Vertex(VertexIn v) {
    return ObjectToClip(v.position);
}

#pragma fragment
vec4 Fragment() {
    return vec4(1.0, 0.0, 1.0, 1.0);
}
