// The program's entry point. The run itself lives in app/.
int main() { return 0; }
