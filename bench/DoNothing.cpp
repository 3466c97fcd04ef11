// A C++ program that starts, does nothing and ends: what any C++ program pays to start
// (the dynamic loader, the C++ and C libraries), the floor of tessel_process_bench
// startup. It asks the C++ library one thing, so that the linker keeps that library as a
// C++ program has it.
#include <exception>

int main() { return std::get_terminate() == nullptr ? 1 : 0; }
