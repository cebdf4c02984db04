// A picture in grey, for cards and icons that cannot be used: each pixel's brightness, in its own alpha.
#pragma shader "Brindlemoor/UIGrey"
#pragma queue Transparent
#pragma blend Alpha
#pragma cull Off
#pragma depthwrite false
#pragma property texture _MainTex white
#pragma property color _Color 1 1 1 1

VARYING vec2 vUv;
VARYING vec4 vColor;

#pragma vertex
vec4 Vertex(VertexIn v) {
    vUv = Tile(v.uv, _MainTex_Tiling);
    vColor = v.color * _Color;
    return ObjectToClip(v.position);
}

#pragma fragment
vec4 Fragment() {
    vec4 colour = texture(_MainTex, vUv) * vColor;
    float grey = dot(colour.rgb, vec3(0.299, 0.587, 0.114));
    return vec4(vec3(grey), colour.a);
}
