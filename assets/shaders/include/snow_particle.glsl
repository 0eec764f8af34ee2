// One snow flake as the particle buffer holds it (64 bytes). The flake is dead while
// speedLife.w (its time left, in seconds) is 0 or less. The programs keep:
//   position.w  1 while the flake lies on the ground (3 in the frame it lands), 2 on a
//               collider, 0 in the air
//   color.x     its life span at birth (seconds); 0 before its first birth
//   color.y     where it sits between _Color1 and _Color2
//   color.z     where it sits between the smallest and largest size
//   color.w     its age when it first touched the ground, -1 while it has not
struct Particle {
    vec4 position;
    vec4 speedLife;
    vec4 color;
    vec4 seed;
};
