// Smears the picture towards its centre, the more the farther from it. _SampleDist scales the length of the smear and
// _SampleStrength how quickly it takes over from the sharp picture.
#pragma shader "Hidden/RadialBlur"
#pragma property texture _MainTex black
#pragma property float _SampleDist 1
#pragma property float _SampleStrength 2.2

VARYING vec2 vUv;

#pragma vertex
vec4 Vertex(VertexIn v) {
    vUv = v.uv;
    return ObjectToClip(v.position);
}

#pragma fragment
const float kSteps[10] = float[](-0.08, -0.05, -0.03, -0.02, -0.01, 0.01, 0.02, 0.03, 0.05, 0.08);

vec4 Fragment() {
    vec2 towardsCentre = vec2(0.5) - vUv;
    float fromCentre = length(towardsCentre);
    vec2 direction = fromCentre > 0.0 ? towardsCentre / fromCentre : vec2(0.0);
    vec4 sharp = texture(_MainTex, vUv);
    vec4 sum = sharp;
    for (int i = 0; i < 10; ++i) sum += texture(_MainTex, vUv + direction * kSteps[i] * _SampleDist);
    return mix(sharp, sum / 11.0, clamp(fromCentre * _SampleStrength, 0.0, 1.0));
}
