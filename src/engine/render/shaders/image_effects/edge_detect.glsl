// Outlines where the camera's depth or normals change, by comparing the diagonal neighbours of each pixel in
// _CameraDepthNormals. _Sensitivity holds the weight of the normals, then that of depth; _EdgeOnly 1 shows the edges
// over white in place of the picture.
#pragma shader "Hidden/EdgeDetect"
#pragma property texture _MainTex black
#pragma property float _EdgeOnly 0
#pragma property color _EdgeColor 0 0 0 1
#pragma property float _SampleDistance 0.5
#pragma property vector _Sensitivity 1 1 0 0

VARYING vec2 vUv;

#pragma vertex
vec4 Vertex(VertexIn v) {
    vUv = v.uv;
    return ObjectToClip(v.position);
}

#pragma fragment
uniform sampler2D _CameraDepthNormals;

// 1 where the two samples belong to the same surface, 0 across an edge.
float Same(vec4 a, vec4 b) {
    vec2 normals = abs(a.xy - b.xy) * _Sensitivity.x;
    float depthA = a.z + a.w / 255.0;
    float depthB = b.z + b.w / 255.0;
    float depth = abs(depthA - depthB) * _Sensitivity.y;
    bool sameNormal = normals.x + normals.y < 0.1;
    bool sameDepth = depth < 0.09 * max(depthA, 0.01);
    return sameNormal && sameDepth ? 1.0 : 0.0;
}

vec4 Fragment() {
    vec2 stride = _SampleDistance / vec2(textureSize(_CameraDepthNormals, 0));
    vec4 upRight = texture(_CameraDepthNormals, vUv + stride);
    vec4 downLeft = texture(_CameraDepthNormals, vUv - stride);
    vec4 upLeft = texture(_CameraDepthNormals, vUv + vec2(-stride.x, stride.y));
    vec4 downRight = texture(_CameraDepthNormals, vUv + vec2(stride.x, -stride.y));
    float surface = Same(upRight, downLeft) * Same(upLeft, downRight);
    vec4 picture = texture(_MainTex, vUv);
    vec4 overPicture = mix(_EdgeColor, picture, surface);
    vec4 overWhite = mix(_EdgeColor, vec4(1.0), surface);
    return mix(overPicture, overWhite, _EdgeOnly);
}
