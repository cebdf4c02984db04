// Draws glyphs from their distance fields; see internal/distance_field.h.
//
// "_GlyphReach" is the field's reach in texels.
//
// Of each vertex's extra values, x moves the edge outwards and y blurs it, both in the field's own unit. Where w is 1,
// the ink inside the edge z is left out, so that an outline does not show through a fading face.

#pragma shader "Text/Default"
#pragma batchable
#pragma queue Transparent
#pragma blend Alpha
#pragma cull Off
#pragma depthwrite false
#pragma property texture _MainTex white
#pragma property color _Color 1 1 1 1
#pragma property float _GlyphReach 8

VARYING vec2 vUv;
VARYING vec4 vColor;
VARYING vec4 vEdge;

#pragma vertex
vec4 Vertex(VertexIn v) {
    vUv = v.uv;
    vColor = v.color * _Color;
    vEdge = v.extra;
    return ObjectToClip(v.position);
}

#pragma fragment
float Coverage(vec2 uv, float pixel) {
    float field = texture(_MainTex, uv).a;
    // The ramp stays within the field, or tiny text would show the rectangles of its glyphs.
    float ramp = min(0.5 * pixel + vEdge.y, 1.0 - 2.0 * vEdge.x);
    float ink = clamp((field - 0.5 + vEdge.x) / ramp + 0.5, 0.0, 1.0);
    float hole = clamp((field - 0.5 + vEdge.z) / pixel - 0.5, 0.0, 1.0);
    return ink * (1.0 - hole * vEdge.w);
}

// Four samples to the pixel keep the strokes of small, dense characters even.
vec4 Fragment() {
    vec2 right = dFdx(vUv);
    vec2 up = dFdy(vUv);
    vec2 size = vec2(textureSize(_MainTex, 0));
    float pixel = max(0.5 * (length(right * size) + length(up * size)) / (2.0 * _GlyphReach), 1e-4);
    vec2 rising = 0.25 * (right + up);
    vec2 falling = 0.25 * (right - up);
    float coverage = Coverage(vUv + rising, pixel) + Coverage(vUv - rising, pixel) + Coverage(vUv + falling, pixel) +
                     Coverage(vUv - falling, pixel);
    return vec4(vColor.rgb, vColor.a * 0.25 * coverage);
}
