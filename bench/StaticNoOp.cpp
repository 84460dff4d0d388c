// The yardstick of the whole-process benchmark: a statically linked program that does nothing, what
// starting and ending any process costs on the machine.
int main() {
    return 0;
}
