// Compiled with one layer's include roots and one header forced in (see CMakeLists.txt).
int main() { return 0; }
