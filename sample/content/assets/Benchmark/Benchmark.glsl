// The quality test's shader: a lit pass, and a second that adds a rim of light, so that each draw costs two passes.
#pragma shader "Brindlemoor/Benchmark"
#pragma property color _Color 0.45 0.5 0.3 1
#pragma property color _RimColor 0.9 0.8 0.6 1

VARYING vec3 vNormal;

#pragma vertex
vec4 Vertex(VertexIn v) {
    vNormal = NormalToWorld(v.normal);
    return ObjectToClip(v.position);
}

#pragma pass Base
#pragma fragment
vec4 Fragment() {
    float light = 0.35 + 0.65 * max(dot(normalize(vNormal), vec3(0.3, 0.8, -0.5)), 0.0);
    return vec4(_Color.rgb * light, 1.0);
}

#pragma pass Rim
#pragma blend Additive
#pragma depthwrite false
#pragma fragment
vec4 Fragment() {
    float rim = 1.0 - abs(normalize(vNormal).z);
    return vec4(_RimColor.rgb * rim * rim, 1.0);
}
