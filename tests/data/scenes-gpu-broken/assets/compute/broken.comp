// A kernel whose statement never ends: the compiler refuses it.
layout(local_size_x = 32) in;
void main() { float f = 1.0 }
