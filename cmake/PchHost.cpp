// The one source of a target that only makes a precompiled header for
// others of the same compile flags to reuse (see corvane_pch_host).
int main() {
    return 0;
}
