# The two commands a new user needs: `make run` and `make test`.
# Both install the missing Debian packages first.

RELEASE_DIR := build/release
TEST_DIR    := build/test
FUZZ_DIR    := build/fuzz
# Seconds of `make fuzz` per target.
FUZZ_SECONDS ?= 60
JOBS        ?= $(shell nproc)
CMAKE_FLAGS := -G Ninja $(shell command -v ccache >/dev/null && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Lets ccache keep the files compiled with a precompiled header.
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime

.PHONY: run test deps release install test-configure test-build fuzz-build fuzz fuzz-check bench format \
	format-check clean

deps:
	@scripts/install-deps.sh

release: deps
	cmake -S . -B $(RELEASE_DIR) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE_DIR) -j $(JOBS)

run: release
	$(RELEASE_DIR)/src/app/balanzo $(ARGS)

# The program, balanzo-cli, the desktop entry, the icon, the account files'
# kind and the sounds under PREFIX (/usr/local by default; DESTDIR for a
# package). The desktop's menus pick the entry up on their next look.
PREFIX ?= /usr/local
install: release
	DESTDIR=$(DESTDIR) cmake --install $(RELEASE_DIR) --prefix $(PREFIX)
	@if [ -z "$(DESTDIR)" ]; then \
		if command -v update-desktop-database >/dev/null; then \
			update-desktop-database -q $(PREFIX)/share/applications; fi; \
		if command -v update-mime-database >/dev/null; then \
			update-mime-database $(PREFIX)/share/mime; fi; \
	fi

test-configure: deps
	cmake -S . -B $(TEST_DIR) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Debug -DBALANZO_SANITIZE=ON -DBALANZO_WERROR=ON

test-build: test-configure
	cmake --build $(TEST_DIR) -j $(JOBS)

test: test-build
	cd $(TEST_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory fuzz-check

# The readers of outside input under libFuzzer (tests/fuzz): clang, only the
# core libraries they read with, instrumented.
fuzz-build: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Debug \
		-DBALANZO_FUZZ=ON -DBALANZO_TESTS=OFF -DBALANZO_BENCH=OFF -DBALANZO_PCH=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target balanzo_fuzzers

# Every starting file once, then a few seconds of each target; part of `make test`.
fuzz-check: fuzz-build
	scripts/fuzz.sh check $(FUZZ_DIR)

fuzz: fuzz-build
	scripts/fuzz.sh run $(FUZZ_DIR) $(FUZZ_SECONDS)

bench: deps
	scripts/install-bench-deps.sh
	cmake -S . -B $(RELEASE_DIR) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target balanzo_bench balanzo-genaccount balanzo_window_bench
	scripts/bench.sh $(RELEASE_DIR)

SOURCES = $(shell find src tests bench -name '*.cpp' -o -name '*.h')

format:
	clang-format -i $(SOURCES)

format-check: deps
	@clang-format --dry-run -Werror $(SOURCES) && echo "Formatting: every file as clang-format writes it"

clean:
	rm -rf build
