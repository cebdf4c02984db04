// Red and green are x and y of the normal in view space, as n * 0.5 + 0.5. The distance in front of the camera, as a
// fraction of the far plane's, is blue + alpha / 255.
#pragma shader "Engine/DepthNormals"

VARYING vec3 vNormal;
VARYING float vDepth;

#pragma vertex
vec4 Vertex(VertexIn v) {
    vec3 world = ObjectToWorld(v.position);
    vNormal = mat3(uWorldToView) * NormalToWorld(v.normal);
    vDepth = (uWorldToView * vec4(world, 1.0)).z / uClipPlanes.y;
    return WorldToClip(world);
}

#pragma fragment
vec4 Fragment() {
    float steps = clamp(vDepth, 0.0, 1.0) * 255.0;
    return vec4(normalize(vNormal).xy * 0.5 + 0.5, floor(steps) / 255.0, fract(steps));
}
