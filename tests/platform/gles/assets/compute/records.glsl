// The 64-byte test record, as the C++ side lays it out.
struct Record {
    vec4 position;
    vec3 velocity;
    float life;
    ivec2 cell;
    vec2 uv;
    uint flags;
    float weight;
    int id;
    float spare;
};
