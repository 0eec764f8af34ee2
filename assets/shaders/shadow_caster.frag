// Depth only: the shadow map keeps the nearest depth from the sun. Both sides of every face
// are drawn (the pass culls nothing), so open meshes cast too.
void main() {}
