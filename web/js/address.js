// SPDX-License-Identifier: GPL-3.0-or-later
//
// The page's address parameters, read in one place: ?wait=, ?lead= and ?spin= (how sleeps wait,
// for measuring), ?present=put|patches|tiles and ?board=canvas (how changes are shown, to test and
// measure). The program reads its own (?seed=) through web::requestedSeed.

const address = (function () {
  const params = new URLSearchParams(location.search);
  return {
    // The parameter's value, or null when the address has none.
    get(name) { return params.get(name); },
  };
})();
