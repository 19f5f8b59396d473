// Placeholder until the help packer lands.
#include <fstream>
int main(int argc, char** argv) { if (argc > 2) { std::ofstream out(argv[2], std::ios::binary); } return 0; }
