#!/usr/bin/env python3
"""The play-rate simulation's rules written out plainly, as a yardstick for `gacha --simulate`.

1000 collections of 255 items: each capsule is a duplicate on purpose 20 times in 101, otherwise a uniform
pick among the unlocked items (a duplicate when already owned); the level rises with the capsules opened.
Prints the average capsules, duplicates and items owned, like the game's summary line.
"""
import random
import sys

UNLOCK = [0, 30, 80, 130, 190, 250, 320, 390, 460, 540, 620, 700, 790, 880, 970, 1060, 1150, 10000]


def simulate(collections=1000, max_item=255, same_rate=20, seed=7):
    rng = random.Random(seed)
    capsules_sum = duplicates_sum = owned_sum = 0
    for _ in range(collections):
        owned = [False] * max_item
        have = duplicates = capsules = level = 0
        k = 0
        while True:
            if rng.randrange(101) < same_rate:
                duplicates += 1
            else:
                c = rng.randrange(min((level + 1) * 15, max_item))
                if owned[c]:
                    duplicates += 1
                else:
                    owned[c] = True
                    have += 1
                if level + 1 < len(UNLOCK) and UNLOCK[level + 1] <= k:
                    level += 1
            capsules = k + 1
            if k > 99998 or have >= max_item:
                break
            k += 1
        capsules_sum += capsules
        duplicates_sum += duplicates
        owned_sum += have
    print(f"capsules {capsules_sum // collections} duplicates {duplicates_sum // collections} "
          f"owned {owned_sum // collections}/{max_item}")


if __name__ == "__main__":
    simulate(seed=int(sys.argv[1]) if len(sys.argv) > 1 else 7)
