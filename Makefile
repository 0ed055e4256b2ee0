# The two commands a newcomer needs: `make run` and `make test`. Both do all set-up first.
JOBS ?= $(shell nproc)
BIN := build/bin

.PHONY: setup configure build run test test-default test-asan test-windows windows-package clean

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake --preset default >/dev/null

build: configure
	@cmake --build --preset default -j $(JOBS)

run: build
	@bash scripts/run.sh

test-default: build
	@ctest --preset default -j $(JOBS)

test-asan: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan -j $(JOBS)

test: test-default test-asan test-fuzz test-windows windows-package test-server

clean:
	rm -rf build build-asan build-fuzz build-bench build-win dist

test-windows: ; @bash scripts/test-windows.sh

# The stand on a real game server: TFS 1.2 from its tarball with a MariaDB of its own, a scenario
# of seven minutes on the wall clock (docs/real-server.md). Skipped, with one line saying why,
# when the tarball is not there.
.PHONY: test-server
test-server: build
	@JOBS=$(JOBS) bash scripts/test-server.sh

# What a Windows user downloads: dist/zarvik-windows-i686.zip (zarvik.exe, safe2.dll,
# addresses.txt and a short guide).
windows-package: ; @bash scripts/windows-package.sh

# Each libFuzzer target for a short fixed number of runs over its seed corpus.
.PHONY: test-fuzz
test-fuzz: setup
	@bash scripts/fuzz.sh

# What the stand costs on the Win32 layer under Wine against Tibia.exe (docs/performance.md).
.PHONY: measure-windows
measure-windows: ; @bash scripts/measure-windows.sh

# The benchmarks, optimised (figures and how to read them: docs/performance.md).
.PHONY: bench
bench: setup
	@bash bench/run.sh

# Seven virtual days of the stand through the headless runner (figures: docs/reliability.md).
.PHONY: soak
soak: setup
	@bash scripts/soak.sh
