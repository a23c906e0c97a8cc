// libpqxx 6.4 (Debian 12) leaves a result unfreed when a connection it finds cut fails to read its encoding
// (fixed upstream in libpqxx pull request 500); the test of a lost database meets it. The leak checker of
// the sanitizer build reads this list at exit.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libpqxx-6.4.so\n";
}
