// Walks over long sequences of drawn positions that repeat: a run of equal
// positions is found by bisection, so that a million ticks, circles or lines
// that meet on one plot unit cost a few steps instead of a million.
#pragma once

// The first j in j0..j1 at which pred holds, pred being false before it and
// true from it on; j1 + 1 when it holds nowhere.
template <typename Pred>
long long first_where(long long j0, long long j1, Pred pred) {
  long long lo = j0 - 1, hi = j1 + 1;  // pred is false at lo and true at hi
  while (hi - lo > 1) {
    const long long mid = lo + (hi - lo) / 2;
    (pred(mid) ? hi : lo) = mid;
  }
  return hi;
}

// Calls visit(first, last) for each run of equal key(j) in j0..j1, in order.
// Equal keys must stand together (a key monotonic in j, say).
template <typename Key, typename Visit>
void for_each_run(long long j0, long long j1, Key key, Visit visit) {
  for (long long j = j0; j <= j1;) {
    const auto k = key(j);
    long long last = j;
    if (j < j1 && key(j + 1) == k) last = first_where(j + 1, j1, [&](long long i) { return !(key(i) == k); }) - 1;
    visit(j, last);
    j = last + 1;
  }
}
