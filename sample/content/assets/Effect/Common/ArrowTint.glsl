// The targeting arrow's glow: one colour, "_TintColor", whose alpha fades an arrow into the background.
#pragma shader "Brindlemoor/ArrowTint"
#pragma queue Transparent
#pragma blend Alpha
#pragma depthwrite false
#pragma property color _TintColor 1 0.78 0.36 0.9

#pragma vertex
vec4 Vertex(VertexIn v) {
    return ObjectToClip(v.position);
}

#pragma fragment
vec4 Fragment() {
    return _TintColor;
}
