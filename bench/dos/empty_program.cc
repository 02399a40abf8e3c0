// EMPTY.COM: a program that does nothing and exits with 0, whose run under
// DOSBox is the start-up and shut-down that make bench-dos subtracts from
// the others' (bench/dos/dosbox_bench.py).

int main(int, char**) { return 0; }
