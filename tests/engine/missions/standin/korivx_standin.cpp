// Stands in for the combat program: runs until it is ended, a minute at most
// so that a test that fails to end it leaves nothing behind for long.
#include <unistd.h>

int main() {
    for (int i = 0; i < 600; ++i) usleep(100000);
    return 0;
}
