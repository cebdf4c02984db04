// A bloom for small devices. Pass 1 takes the bright part of the picture down to a small texture, limited by the mask
// in _BloomMaskRT; passes 2 and 3 blur it up and down, then sideways, by (1 + _Parameter.x) texels; pass 0 adds it,
// tinted, to the picture. _Parameter holds the spread, nothing, the threshold and the intensity.
#pragma shader "Hidden/FastBloom(lab)"
#pragma keywords VIGNETTING_ON VIGNETTING_OFF
#pragma property texture _MainTex black
#pragma property texture _Bloom black
#pragma property vector _Parameter 0.005 0 0.8 1.5
#pragma property color _BloomTint 1 1 1 1
#pragma property float _VignettingIntensity 0

VARYING vec2 vUv;

#pragma vertex
vec4 Vertex(VertexIn v) {
    vUv = v.uv;
    return ObjectToClip(v.position);
}

#pragma fragment
uniform sampler2D _BloomMaskRT;

const float kWeights[7] = float[](0.0205, 0.0855, 0.232, 0.324, 0.232, 0.0855, 0.0205);

vec4 Blur(vec2 direction) {
    vec2 stride = _MainTex_Texel.xy * direction * (1.0 + _Parameter.x);
    vec4 sum = vec4(0.0);
    for (int i = 0; i < 7; ++i) sum += texture(_MainTex, vUv + stride * float(i - 3)) * kWeights[i];
    return sum;
}

#pragma pass Combine
#pragma fragment
vec4 Fragment() {
    vec4 picture = texture(_MainTex, vUv);
    vec4 bloom = texture(_Bloom, vUv) * _BloomTint;
    vec3 color = picture.rgb + bloom.rgb;
#ifdef VIGNETTING_ON
    vec2 fromCentre = vUv - vec2(0.5);
    color *= clamp(1.0 - dot(fromCentre, fromCentre) * _VignettingIntensity * 2.0, 0.0, 1.0);
#endif
    return vec4(color, picture.a);
}

#pragma pass DownSample
#pragma fragment
vec4 Fragment() {
    vec2 half_ = _MainTex_Texel.xy * 0.5;
    vec4 color = (texture(_MainTex, vUv + half_) + texture(_MainTex, vUv - half_) +
                  texture(_MainTex, vUv + vec2(half_.x, -half_.y)) + texture(_MainTex, vUv + vec2(-half_.x, half_.y))) *
                 0.25;
    float mask = texture(_BloomMaskRT, vUv).r;
    return vec4(max(color.rgb - _Parameter.z, 0.0) * _Parameter.w * mask, color.a);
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
