// A gaussian bloom. Pass 0 keeps what is brighter than _LuminanceThreshold, in full at white; passes 1 and 2 blur it up and down, then
// sideways, by _BlurSize texels; pass 3 adds it to the picture, _BloomIntensity times.
#pragma shader "Hidden/Bloom"
#pragma property texture _MainTex black
#pragma property texture _Bloom black
#pragma property float _LuminanceThreshold 0.8
#pragma property float _BlurSize 1
#pragma property float _BloomIntensity 1

VARYING vec2 vUv;

#pragma vertex
vec4 Vertex(VertexIn v) {
    vUv = v.uv;
    return ObjectToClip(v.position);
}

#pragma fragment
const float kWeights[3] = float[](0.4026, 0.2442, 0.0545);

vec4 Blur(vec2 direction) {
    vec2 stride = _MainTex_Texel.xy * direction * _BlurSize;
    vec4 sum = texture(_MainTex, vUv) * kWeights[0];
    for (int i = 1; i < 3; ++i) {
        sum += (texture(_MainTex, vUv + stride * float(i)) + texture(_MainTex, vUv - stride * float(i))) * kWeights[i];
    }
    return sum;
}

#pragma pass Extract
#pragma fragment
vec4 Fragment() {
    vec4 color = texture(_MainTex, vUv);
    float luminance = dot(color.rgb, vec3(0.2125, 0.7154, 0.0721));
    return color * clamp((luminance - _LuminanceThreshold) / max(1.0 - _LuminanceThreshold, 0.0001), 0.0, 1.0);
}

#pragma pass BlurVertical
#pragma fragment
vec4 Fragment() {
    return Blur(vec2(0.0, 1.0));
}

#pragma pass BlurHorizontal
#pragma fragment
vec4 Fragment() {
    return Blur(vec2(1.0, 0.0));
}

#pragma pass Combine
#pragma fragment
vec4 Fragment() {
    vec4 picture = texture(_MainTex, vUv);
    return vec4(picture.rgb + texture(_Bloom, vUv).rgb * _BloomIntensity, picture.a);
}
