// Keeps the support library non-empty before any shared test helper exists.
namespace wendmoor_test_support { int anchor = 0; }
