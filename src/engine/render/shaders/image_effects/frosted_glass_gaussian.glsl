// One direction of a gaussian blur, the step between taps being gBlurOffset in texture units: along x, then along y.
#pragma shader "Hidden/FrostedGlassGaussian"
#pragma property texture _MainTex black

VARYING vec2 vUv;

#pragma vertex
vec4 Vertex(VertexIn v) {
    vUv = v.uv;
    return ObjectToClip(v.position);
}

#pragma fragment
uniform vec4 gBlurOffset;

const float kWeights[5] = float[](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);

vec4 Fragment() {
    vec4 sum = texture(_MainTex, vUv) * kWeights[0];
    for (int i = 1; i < 5; ++i) {
        vec2 offset = gBlurOffset.xy * float(i);
        sum += (texture(_MainTex, vUv + offset) + texture(_MainTex, vUv - offset)) * kWeights[i];
    }
    return sum;
}
