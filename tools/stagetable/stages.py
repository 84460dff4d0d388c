"""The twenty stage scripts, figure by figure (the language is in figures.py).

Each stage has one character; each figure is a thing a player learns to read. BREATHER marks the one pause
of a stage whose length the stage's fixed last-launch time decides.
"""

from figures import BREATHER, Stage, alternate, arrive, cycle, fan, lanes, mirrored, seq

STAGES = {}


def stage(number, speed, end=-1):
    def register(build):
        STAGES[number] = Stage(number, speed, end, build())
        return build

    return register


@stage(1, 2.5)
def first_steps():
    """The three swings, one side at a time, slowly."""
    return [
        seq("R2 R3 R4", 1, then=2),
        seq("L2 L3 L4", 1, then=1),
        seq("U229.5 U230 U230.5", 1, then=2),
        seq("L2 L3 L4", 1, then=2),
        seq("R2 R3 R4", 1, then=2),
        seq("U309 U309.5 U310", 1, then=2),
        seq("R2 R4", 1, then=1),
        seq("L2 L4", 1, then=2),
        seq("L2 L4", 1, then=1),
        seq("R2 R4", 1, then=2),
        seq("R2 L2 R4 L4", 1, then=2),
        seq("R2 U229", 0.1, then=1.5),
        seq("L2", 1.5, then=1.5),
        seq("L2 U309.5", 0.1, then=1.5),
        seq("R2", 1, then=1),
    ]


@stage(2, 2.5)
def stairs():
    """The low lanes come in: sweeps down and up, and doubles on one lane."""
    return [
        seq(lanes("R", "43210"), 0.7, then=1.2),
        seq(lanes("L", "012"), 0.7, then=1.2),
        seq("U230 U229.5 U230.5", 0.7, then=2.4),
        seq("R1 R1", 0.1, then=1.5),
        seq("L1 L1", 0.1, then=1.5),
        seq("U309.5 U309 U310", 0.7, then=2),
        alternate(lanes("R", "024"), lanes("L", "024"), 0.6, then=2),
        seq("R4 R4 U230", [0.1, 0.9], then=1.5),
        seq("L4 L4 U309.5", [0.1, 0.9], then=1.5),
        seq("R2 R1 U229.5", 0.7, then=1.6),
        seq("L2 L1 U309", 0.7, then=BREATHER),
        seq("R0 R2 L2 R4", 0.8),
    ]


@stage(3, 2.8, end=-1.6)
def call_and_answer():
    """One side calls, the other answers; a high corner calls and a low lane answers."""
    return [
        alternate("R2 R1 R4", "L2 L0 L4", 0.55, then=1.2),
        seq("U230 R2", 1.35, then=1.2),
        seq("U309.5 L2", 1.35, then=1.2),
        seq("R0 R0", 0.1, then=1),
        seq("L0 L0", 0.1, then=2.6),
        alternate(lanes("R", "43210"), lanes("L", "43210"), 0.5, then=1.6),
        seq("U229.5 U230 U230.5", 0.6, then=1.4),
        seq(lanes("L", "432"), 0.4, then=1.2),
        seq("U309 U309.5 U310", 0.6, then=1.4),
        seq(lanes("R", "432"), 0.4, then=1.2),
        seq("R1 L0 R1 L0", 0.5, then=1.2),
        seq("U230 U309.5", 0.1, then=BREATHER),
        alternate("R2 R3 R2", "L2 L3", 0.5),
    ]


@stage(4, 3.5)
def pairs():
    """Faster arrows, thrown in pairs: two lanes of one side at once, one swing for both."""
    return [
        seq("R1 R3", 0.1, then=1.4),
        seq("L1 L3", 0.1, then=1.4),
        seq("R1 R4", 0.1, then=1.4),
        seq("L0 L4", 0.1, then=1.4),
        alternate(lanes("R", "024"), lanes("L", "024"), 0.8, then=1.4),
        seq("L2:358 L2 L2:4", 0.5, then=1),
        seq("U230 U229.5", 0.6, then=1.6),
        seq("R4 L4 R3 L3 R2 L2", 0.7, then=1.2),
        seq("L0 L1", 0.1, then=1.2),
        seq("R0 R1", 0.1, then=1.2),
        seq("L3 L4", 0.1, then=1.2),
        seq("U309.5 U309", 0.6, then=1.6),
        seq("R2 R2 L2 L2", [0.1, 0.5, 0.1], then=1),
        seq("U230.5 L1 R1", [1, 0.6], then=BREATHER),
        alternate(lanes("R", "01234"), lanes("L", "0123"), 0.6, then=1),
        seq("R2", 1),
    ]


@stage(5, 3.5)
def ping_pong():
    """Strict right-left alternation that speeds up: 0.7 s, 0.55, 0.45, 0.4, then 0.35."""
    return [
        alternate("R2 R1 R3 R2", "L2 L1 L3 L2", 0.7, then=1.2),
        alternate(lanes("R", "024202"), lanes("L", "024202"), 0.55, then=1.2),
        seq("U230 U309.5", 0.1, then=1.4),
        alternate(lanes("R", "141414"), lanes("L", "404040"), 0.45, then=1.2),
        seq("R4 R4 L4 L4", [0.1, 0.5, 0.1], then=BREATHER),
        alternate(lanes("R", "01234"), lanes("L", "43210"), 0.4, then=1.5),
        seq("U229.5 U309", 0.1, then=1.5),
        alternate(lanes("R", "20242124"), "L2 L4 L2:358 L0 L2:4 L3 L2 L1", 0.35, then=1),
        seq("R2 L2", 0.5),
    ]


@stage(6, 5.5)
def quick_draw():
    """Fast single arrows after uneven waits, then short bursts: reaction, not rhythm."""
    return [
        seq("R2 L2 R1 L3", [2, 1.6, 2.3], then=2),
        seq(lanes("R", "024"), 0.3, then=2),
        seq(lanes("L", "420"), 0.3, then=2),
        seq("U230 U229.5 U230.5", 0.7, then=2.2),
        seq("L0 R1 L4 R4", 0.8, then=2.2),
        seq("U309.5 U309 U310", 0.7, then=2.2),
        alternate(lanes("R", "234"), lanes("L", "410"), 0.7, then=2.3),
        seq("R1 R1 L1 L1", [0.3, 0.8, 0.3], then=2),
        seq("U229.5 L2 U309.5 R2", 0.9, then=2.2),
        seq(lanes("L", "02420"), 0.35, then=2),
        seq(lanes("R", "42024"), 0.35, then=2),
        seq("U230 U309", 0.3, then=2),
        alternate(lanes("L", "131"), lanes("R", "313"), 0.7, then=BREATHER),
        seq("U230.5 U309", 0.4, then=2),
        seq("L2 R2 L4 R4 L0 L2 R0 L2", 0.55),
    ]


@stage(7, 2.0)
def rain():
    """Slow arrows in long streams, many in the air at once; three quicker ones slip in behind."""
    return [
        seq(lanes("R", "01234"), 0.47, then=1.1),
        seq(lanes("L", "43210"), 0.47, then=1),
        alternate("R2 R2:190 R2 R2:190", "L2 L2:350 L1 L2:350", 0.4, then=1.2),
        arrive("R1*2 R3*2.5", [0, 0.35], then=1),
        seq(lanes("L", "012343210"), 0.25, then=1.5),
        seq(lanes("R", "432101234"), 0.25, then=1.5),
        seq("U230 U229.5", 0.5, then=1.5),
        alternate(lanes("R", "01010"), lanes("L", "40404"), 0.35, then=1.2),
        arrive("L2*2 L2*2.5", [0, 0.35], then=1),
        seq("U309.5 L1 L1", [0.6, 0.1], then=1),
        arrive("R2*2 R4*2.5", [0, 0.35], then=1),
        alternate(lanes("R", "242124"), lanes("L", "202420"), 0.27, then=1.5),
        seq("L0 L2 L4 L2 L0 L2 L2:350", 0.25, then=BREATHER),
        seq(lanes("R", "4202420"), 0.25, then=1),
        seq("L0 L4", 0.1),
    ]


@stage(8, 3.5)
def twins_and_stragglers():
    """Twin arrows on two lanes of a side launched 0.03 s apart, and slow stragglers that the quick
    arrows overtake."""
    return [
        seq("R1 R3", 0.03, then=1.2),
        seq("L1 L3", 0.03, then=1.2),
        seq("R0 R4", 0.03, then=1.2),
        seq("L0 L4", 0.03, then=1.2),
        alternate("R2 R1 R2 R3", "L2 L3 L2 L1", 0.6, then=1.4),
        arrive("R2*2.5 R4*3.5", [0.3, 0], then=1),
        seq("R0 R2", 0.03, then=0.7),
        seq("L2 L4", 0.03, then=0.7),
        seq("R0 R2", 0.03, then=0.7),
        seq("L2 L4", 0.03, then=0.7),
        seq("R0 R2", 0.03, then=0.7),
        seq("L2 L4", 0.03, then=1),
        seq("U230 U229.5 U230.5", 0.4, then=1.6),
        alternate(lanes("L", "01234"), lanes("R", "43210"), 0.45, then=1.2),
        arrive("L1*2.5 L3*3.5", [0.3, 0], then=1),
        seq("U309.5 U309 U309.5", 0.4, then=1.6),
        seq("L2:350 L2 L2:10 R2:190 R2 R2:170", [0.3, 0.3, 0.6, 0.3, 0.3], then=1.2),
        arrive("R3*2.5 R1*3.5", [0.3, 0], then=1),
        arrive("L0*2.5 L4*3.5", [0.3, 0], then=1),
        arrive("R2*2.5 R2*3.5", [0.3, 0], then=1),
        arrive("L2*2.5 L2*3.5", [0.3, 0], then=1.2),
        alternate("L2:350 L0 L2 L4 L2:358 L0 L2:348 L4", lanes("R", "1421241"), 0.35, then=BREATHER),
        seq("L0 L4", 0.03, then=0.6),
        seq("R0 R4", 0.03, then=0.6),
        seq("L1 L3", 0.03, then=0.6),
        seq("R1 R3", 0.03, then=0.6),
        seq("L2:12 L2 L2:348", 0.15, then=0.6),
        seq("R2", 1),
    ]


@stage(9, 3.5)
def corners():
    """The high corners answer the low lanes: low, low, high, and sweeps that end in the sky."""
    return [
        seq("R2 L2 U230", [0.6, 0.2], then=1.6),
        seq("L2 R2 U309.5", [0.6, 0.2], then=1.6),
        seq(lanes("R", "01234"), 0.35, then=0.4),
        seq("U230 U229.5", 0.4, then=1.4),
        seq(lanes("L", "43210"), 0.35, then=0.4),
        seq("U309.5 U309", 0.4, then=1.4),
        alternate(lanes("R", "141"), lanes("L", "404"), 0.5, then=1.2),
        seq("U229.5 U309.5 U230 U309", 0.5, then=2),
        seq("R2 R2 L2 L2 R4 R4 L4 L4", [0.25, 0.45, 0.25, 0.45, 0.25, 0.45, 0.25], then=1.4),
        seq("R1 R0 U230.5", 0.3, then=1.4),
        seq("L1 L0 U309", 0.3, then=1.4),
        alternate(lanes("R", "43210"), lanes("L", "01234"), 0.4, then=1.5),
        seq("U229.5 U229.5 U309.5 U309.5", [0.2, 0.6, 0.2], then=1.2),
        alternate("R2:190 R4 R2 R4 R2:190", "L2:350 L0 L2 L0", 0.35, then=BREATHER),
        seq("R2 R4 U229.5", 0.3, then=1.2),
        seq("L2 L0 U309.5", 0.3, then=1.2),
        seq("R0 R1 R2 R3 R4 R2:190", 0.3, then=1),
        seq("U230 U309.5", 0.2, then=1),
        seq(lanes("L", "242"), 0.3),
    ]


@stage(10, 3.5)
def from_above():
    """The up swing leads: streams from the high corners, low arrows woven between them."""
    weave = "U230 R0 U229.5 L0 U230 R4 U309.5 L4"
    return [
        seq("U230 U229.5 U230 U229.5", 0.25, then=1),
        seq("U309.5 U309 U309.5 U309", 0.25, then=1),
        seq("R2 U230.5 L2 U309.5", 0.4, then=1.2),
        seq("U230 U309.5 U229.5 U309 U230 U309.5", 0.25, then=1.2),
        seq("R1 R3 L1 L3", [0.1, 0.5, 0.1], then=0.8),
        seq(weave, 0.35, then=1.2),
        seq("L2:12 L2 L2:348", 0.2, then=0.8),
        seq("R2:175 R2 R2:182", 0.2, then=1),
        seq("U309 U309.5 U309 U309.5 U309", 0.25, then=2),
        seq("U230 U230.5 U229.5 U230 U230.5", 0.25, then=1.4),
        seq(mirrored(weave), 0.35, then=1.2),
        alternate(lanes("R", "01234"), lanes("L", "43210"), 0.3, then=BREATHER),
        seq("U229.5 U309 U230 U309.5 U230 U229.5 U230 U229.5 U230", 0.2, then=1),
        alternate("L2:358 L1 L2 L4 L2 L1 L2:4", lanes("R", "21212"), 0.25),
    ]


@stage(11, 3.5, end=-1.25)
def drumroll():
    """No sky at all: a near-unbroken roll of arrows a quarter second apart, side to side."""
    return [
        alternate("R2 R2:190 R2 R2:190 R2", "L2 L2:350 L2 L2:350 L2", 0.25, then=0.5),
        alternate(lanes("R", "01234"), lanes("L", "01234"), 0.25, then=0.5),
        fan("L", [12, 4, 358, 348], 0.25, then=0.25),
        fan("R", [167, 175, 182, 190], 0.25, then=0.5),
        alternate(lanes("R", "4121012"), lanes("L", "0124042"), 0.25, then=1.55),
        seq("L1 L4 L1 L4 R1 R4 R1 R4", 0.25, then=0.5),
        alternate(lanes("L", "202420"), lanes("R", "242024"), 0.25, then=BREATHER),
        alternate("L2:358 L1 L2:350 L0 L2:4", lanes("R", "212"), 0.25),
    ]


@stage(12, 6.5)
def gale():
    """The fastest arrows yet, in gusts: short bursts 0.4 s apart after pauses of two seconds and more,
    nearly all from the right; the left and the high left corner surprise."""
    return [
        seq(lanes("R", "213"), 0.5, then=2.2),
        seq(lanes("R", "02420"), 0.4, then=2.4),
        seq("L2 U309.5", 0.6, then=2.2),
        fan("R", [180, 175, 170, 167], 0.4, then=2.2),
        seq("R4 R1 L0 L4", 0.45, then=2.4),
        seq("U309 U309.5 R0 R1", [0.5, 0.5, 0.4], then=2.2),
        seq("R1 L1 R2:190 L4 R1 R2", 0.45, then=2.2),
        fan("R", [190, 182, 180, 175, 167], 0.4, then=2.4),
        seq("U230 U309.5 U230.5", 0.5, then=2.2),
        seq(lanes("R", "01234"), 0.4, then=2),
        seq(lanes("L", "420"), 0.4, then=2.5),
        seq("R2:190 L2:350 R2 L2", 0.45, then=2.2),
        seq("U309.5 U309 U309.5", 0.45, then=2.2),
        fan("R", [167, 175, 182, 190], 0.4, then=2.2),
        seq(lanes("L", "141"), 0.4, then=2.2),
        seq("U229.5 U309", 0.5, then=2),
        seq(lanes("R", "42013"), 0.4, then=BREATHER),
        seq("L2 U309.5 L0 U309 L4", 0.5, then=2.2),
        alternate("L2:350 L0 L1 L2", lanes("R", "21"), 0.45),
    ]


@stage(13, 2.0)
def swarm():
    """Slow arrows by the swarm: clusters thrown 0.03 s apart, one swing for each, and four quicker ones
    that hide in the crowd."""
    return [
        seq(lanes("R", "024"), 0.03, then=0.4),
        seq(lanes("L", "024"), 0.03, then=0.4),
        alternate(lanes("R", "12121"), lanes("L", "42124"), 0.3, then=0.5),
        seq("R1 R4", 0.03, then=0.3),
        seq("L1 L4", 0.03, then=0.3),
        seq("R1 R4", 0.03, then=0.3),
        seq("L1 L4", 0.03, then=0.3),
        seq("R1 R4", 0.03, then=0.3),
        seq("L1 L4", 0.03, then=0.4),
        arrive("R2*2 R0*2.5", [0, 0.4], then=0.4),
        seq(lanes("L", "01234"), 0.2, then=0.5),
        seq(lanes("R", "43210"), 0.2, then=0.5),
        seq("U230 U229.5 U230.5", 0.3, then=1.5),
        arrive("L2*2 L4*2.5", [0, 0.4], then=0.4),
        alternate(lanes("R", "0404"), "L2:348 L2:10 L2:348 L2:12", 0.25, then=0.5),
        seq("L1 L2:4 L2:358", 0.03, then=0.4),
        seq("R1 R2:175 R2:182", 0.03, then=0.4),
        seq("U309.5 L2:348 L2:12", [0.2, 0.1], then=0.3),
        arrive("R4*2 R2*2.5", [0, 0.4], then=0.4),
        arrive("L0*2 L1*2.5", [0, 0.4], then=0.4),
        alternate("R2:190 R1 R2 R1 R2:175 R1 R2 R1", "L2:350 L1 L2 L4 L2:10 L1 L2 L4", 0.25, then=1.5),
        seq(lanes("R", "024"), 0.03, then=0.4),
        seq(lanes("L", "024"), 0.03, then=0.4),
        seq("R1 R3", 0.03, then=0.4),
        seq("L1 L3", 0.03, then=BREATHER),
        alternate("L2 L4 L2:350 L0 L2:10 L4", "R2 R0 R2:190 R4 R2 R0 R2", 0.25),
    ]


@stage(14, 3.5)
def crossfire():
    """Both sides at once: twins 0.05 s apart, fans from both sides, switches a fifth of a second apart."""
    return [
        alternate("R2 R1 R2:190 R4", "L2 L4 L2:350 L1", 0.3, then=0.8),
        seq("R1 R3", 0.05, then=0.35),
        seq("L1 L3", 0.05, then=0.35),
        seq("R1 R3", 0.05, then=0.35),
        seq("L1 L3", 0.05, then=0.35),
        seq("R1 R3", 0.05, then=0.35),
        seq("L1 L3", 0.05, then=0.35),
        seq("R1 R3", 0.05, then=0.35),
        seq("L1 L3", 0.05, then=0.6),
        alternate(lanes("R", "01234"), lanes("L", "43210"), 0.22, then=1.2),
        seq("R2:167 R2 R2:175 L2:12 L2 L2:4", 0.2, then=1),
        seq("L0 L4", 0.05, then=0.27),
        seq("R0 R4", 0.05, then=0.27),
        seq("L0 L4", 0.05, then=0.27),
        seq("R0 R4", 0.05, then=0.27),
        seq("L0 L4", 0.05, then=0.27),
        seq("R0 R4", 0.05, then=0.6),
        fan("R", [167, 175, 180, 182, 190], 0.2, then=1),
        fan("L", [12, 4, 0, 358, 348], 0.2, then=1),
        alternate("R2 R2:182 R2 R2:175 R2 R2:190", "L2 L2:358 L2 L2:4 L2 L2:350", 0.22, then=1.6),
        alternate(lanes("R", "4321012"), lanes("L", "012343"), 0.22, then=BREATHER),
        seq("R1 R3", 0.05, then=0.35),
        seq("L1 L3", 0.05, then=0.35),
        seq("R1 R3", 0.05, then=0.35),
        seq("L1 L3", 0.05, then=0.35),
        seq("R2 R2", 0.05, then=0.35),
        seq("L2", 1),
    ]


@stage(15, 3.8)
def three_ways():
    """All three swings in turn: high, right, left, in rotations and answers."""
    return [
        seq("R2 L2", 0.5, then=0.6),
        seq("U230 R1 L1", [0.9, 0.4], then=1),
        seq("U309.5 L3 R3", [0.9, 0.4], then=1),
        alternate(lanes("R", "0242"), lanes("L", "4202"), 0.25, then=1),
        seq("U230 U309.5 U229.5 U309", 0.3, then=0.9),
        seq("R1 R3 L1 L3", 0.3, then=1.2),
        fan("R", [190, 182, 175, 167], 0.25, then=1),
        fan("L", [350, 358, 4, 12], 0.25, then=1),
        seq("R2:182 R2 L2:358 L2", [0.2, 0.4, 0.2], then=0.8),
        seq("U229.5 U230 U230.5", 0.3, then=1.4),
        seq("U309 U309.5 U310", 0.3, then=1.4),
        alternate(lanes("R", "43210"), lanes("L", "01234"), 0.22, then=1.2),
        seq("U229.5 R2 L2", [0.9, 0.35], then=0.5),
        seq("U309.5 L1 R1", [0.9, 0.35], then=0.5),
        seq("U229.5 R3 L3", [0.9, 0.35], then=1.2),
        seq("R1 R3", 0.2, then=0.4),
        seq("L1 L3", 0.2, then=0.4),
        seq("R1 R3", 0.2, then=0.4),
        seq("L1 L3", 0.2, then=0.4),
        seq("U309 U309.5", 0.3, then=1),
        seq(lanes("R", "01234321"), 0.2, then=1),
        seq(lanes("L", "4321"), 0.25, then=2),
        seq("U229.5 U230.5 U309.5", 0.3, then=1),
        seq("U229.5 U309", 0.3, then=BREATHER),
        alternate(lanes("R", "21232"), lanes("L", "2321"), 0.22, then=1),
        seq("U230 R0 L0 U309.5 R4 L4 R2 L2 R2", [0.9, 0.35, 0.5, 0.9, 0.35, 0.5, 0.3, 0.3]),
    ]


@stage(16, 3.5, end=-1.6)
def downpour():
    """The sky throws: long up-swing streams from both high corners. Low arrows come first, thrown at the
    head of a stream, woven into one, or after a pause once the rain has landed."""
    return [
        seq(cycle("U230 U229.5", 6), 0.3, then=0.8),
        seq(cycle("U310 U309", 6), 0.3, then=1),
        seq("R1 R3 L1 L3", 0.4, then=0.5),
        alternate(cycle("U230 U230.5", 4), cycle("U309.5 U310", 4), 0.3, then=0.8),
        seq("U229.5 U230 U230.5 U230 U229.5", 0.27, then=0.8),
        seq("U309 U309.5 U310 U309.5 U309", 0.27, then=1.6),
        seq("R2 U229 U229.5 U230", 0.3, then=1),
        seq("L2 U309.5 U309.5 U309.5", 0.3, then=0.8),
        alternate(cycle("U230 U229.5", 5), cycle("U309.5 U309", 5), 0.3, then=1),
        alternate(lanes("R", "024"), lanes("L", "420"), 0.27, then=0.6),
        seq("U229.5 U309 U230 U309.5 U230.5 U310", 0.3, then=0.8),
        alternate(cycle("U230 U229.5", 6), cycle("U309.5 U309", 6), 0.28, then=1),
        alternate(cycle("U230 U230.5", 4), "L1 L3", 0.27, then=1),
        alternate(cycle("U309.5 U310", 4), "R1 R3", 0.27, then=1),
        alternate(cycle("U230 U229.5", 8), cycle("U309.5 U310", 8), 0.3, then=BREATHER),
        seq("R2 R4 R0 U229 U229.5 U230 U230.5 U229.5", 0.3, then=1),
        seq("L2 L4 L0 U309.5 U309 U309.5 U310 U309.5", 0.3, then=1),
        seq("U230 U230.5 U229.5 U230 U230.5 U229.5", 0.3, then=1),
        seq(lanes("R", "132"), 0.4),
    ]


@stage(17, 3.5, end=-1.25)
def three_speeds():
    """Slow, middling and fast arrows thrown so that they land together, or the last thrown lands first."""
    together = [1.0 * (i // 3) for i in range(12)]
    last_first = [1.2 * (i // 3) + (0.45, 0.25, 0)[i % 3] for i in range(12)]
    braid = [0.45 * i for i in range(12)]
    return [
        arrive("R2*2 R1*3.5 R3*5.5 L2*2 L1*3.5 L3*5.5 R0*2 R2*3.5 R4*5.5 L4*2 L2*3.5 L0*5.5", together, then=0.8),
        arrive("R0*2 R2*3.5 R4*5.5 L0*2 L2*3.5 L4*5.5 R1*2 R2*3.5 R3*5.5 L3*2 L2*3.5 L1*5.5", last_first,
               then=0.8),
        arrive("R2*2 L2*5.5", [0.3, 0], then=1),
        arrive("L2*2 R2*5.5", [0.3, 0], then=1),
        arrive("R1*2 L1*3.5 R3*5.5 L3*2 R1*3.5 L1*5.5 R2*2 L2*3.5 R0*5.5 L4*2 R4*3.5 L0*5.5", braid, then=0.7),
        seq("R0*5.5 R4*5.5", 0.05, then=0.5),
        seq("L0*5.5 L4*5.5", 0.05, then=0.8),
        seq(lanes("R", "13") + " " + lanes("L", "13"), 0.3, then=1, speed=3.5),
        arrive("R3*2 L2*5.5", [0.3, 0], then=0.7),
        arrive("L3*2 R2*5.5", [0.3, 0], then=1.55),
        arrive("L2*2 R2*3.5 L3*5.5 R1*2 L1*3.5 R3*5.5 L0*2 R4*3.5 L2*5.5 R3*2 L4*3.5 R0*5.5", braid,
               then=BREATHER),
        seq("R1*2 R1*2 R1*2 L3*2 L3*2 L3*2", 0.3, then=0.8),
        arrive("L4*2 L1*3.5 L2*5.5 R4*2 R1*3.5 R2*5.5 L1*2 L3*3.5 L0*5.5 R1*2 R3*3.5 R0*5.5", last_first,
               then=0.7),
        arrive("R2*2 R0*3.5 R4*5.5 L2*2 L0*3.5 L4*5.5 R3*2 R2*3.5 R1*5.5 L3*2 L2*3.5 L1*5.5", together, then=0.8),
        seq(lanes("R", "130") + " " + lanes("L", "130"), 0.3, speed=3.5),
    ]


@stage(18, 6.6)
def lightning():
    """The fastest arrows of all in flashes: sharp switches a third of a second apart after long pauses,
    and curtains whose outer arrows fly past or into the tree."""
    return [
        seq("R2 L2", 0.6, then=2.4),
        seq(lanes("R", "131"), 0.35, then=2.4),
        seq("U309.5 U309 U309.5", 0.4, then=2.4),
        seq(lanes("L", "024"), 0.35, then=2.4),
        seq("R@0.84 R@-0.16 R2:190 R0", 0.3, then=2.4),
        seq("U230 L2 U309.5 R2", 0.4, then=2.4),
        alternate(lanes("R", "234"), lanes("L", "210"), 0.35, then=2.4),
        seq("L@-0.16 L@-2.16 L2:350 L1", 0.3, then=2.4),
        seq("U309 U309.5 U309 U309.5", 0.35, then=2.4),
        fan("R", [190, 182, 175, 167], 0.3, then=2.4),
        seq("U229.5 U230 U230.5", 0.35, then=2.4),
        alternate(lanes("L", "232"), lanes("R", "212"), 0.3, then=2.4),
        seq("U309.5 R0 U309 R4", 0.4, then=2.2),
        seq("R2 R2 L2 L2", [0.3, 0.4, 0.3], then=2.4),
        seq(lanes("R", "42024"), 0.3, then=BREATHER),
        seq("U309.5 U310 U309.5 U309", 0.35, then=2.2),
        seq(lanes("L", "42024"), 0.3, then=2.2),
        seq("U230 U309.5 U229.5 U309", 0.4, then=2.2),
        seq("U230.5 R1 L1 R3 L3 R0 L0 R2 L2 R2", [0.5] + [0.35] * 8),
    ]


@stage(19, 2.7)
def endurance():
    """A long dense flight at an easy speed: waves, zig-zags and fans with hardly a rest."""
    return [
        alternate(lanes("R", "212321"), lanes("L", "232123"), 0.25, then=1.1),
        seq(lanes("R", "01234"), 0.17, then=0.4),
        seq(lanes("L", "43210"), 0.17, then=1.1),
        alternate(lanes("R", "0404"), lanes("L", "4040"), 0.25, then=0.6),
        fan("L", [12, 4, 358, 348], 0.2, then=0.6),
        fan("R", [167, 175, 182, 190], 0.2, then=1),
        seq(lanes("L", "131313"), 0.2, then=0.6),
        seq(lanes("R", "313131"), 0.2, then=0.5),
        seq("U230 U309.5", 0.3, then=1.2),
        alternate("R1 R2:190 R1 R2:182 R1 R2:175 R1 R2:170", "L0 L2:350 L0 L2:358 L0 L2:4 L0 L2:12", 0.2,
                  then=1.2),
        seq(lanes("L", "012343210"), 0.18, then=1.1),
        seq(lanes("R", "432101234"), 0.18, then=1.1),
        alternate(lanes("L", "313131"), lanes("R", "13131"), 0.22, then=1.6),
        seq("U229.5 U309", 0.3, then=1.2),
        fan("L", [12, 10, 4, 358, 348], 0.2, then=0.6),
        seq(lanes("R", "02420"), 0.2, then=0.6),
        alternate("L2:10 L4 L2:350 L0 L2:10 L4 L2:350 L0", lanes("R", "10141014"), 0.2, then=BREATHER),
        seq(lanes("L", "12321"), 0.2, then=0.5),
        alternate(lanes("R", "232"), lanes("L", "212"), 0.3),
    ]


def volley_and_answer(right_lanes, then=0.01):
    """A volley from the right at 3.5, 0.3 s apart, and 0.57 s after its last arrow one fast arrow from the
    left that lands between the volley's arrows."""
    return seq(lanes("R", right_lanes), 0.3, then=0.57, speed=3.5) + seq("L2*6", 0, then=then)


@stage(20, 4.8)
def finale():
    """Everything at once: volleys with fast answers, curtains, two fans of fifteen, hidden arrows, the sky."""
    return [
        volley_and_answer("132"),
        volley_and_answer("1321"),
        volley_and_answer("132"),
        seq("R1 R3", 0.3, then=1.6, speed=3.5),
        seq("R2", 0, then=0.31, speed=5.5),
        seq("R@1.84 R@0.84 R@-0.16 R2:190 R@-2.16", 0.01, then=0.6, speed=5.5),
        seq("U230 U309.5 U229.5 U309 U230 U309.5", 0.25, then=0.8),
        seq("L2:338 R2 L1 R1 L3 R3", 0.3, then=0.5),
        arrive("R1*3.5 R3*5.5", [0, 0], then=0.6),
        arrive("L1*3.5 L3*5.5", [0, 0], then=0.6),
        seq("L0 L4", 0.3, then=1),
        seq("L2 L2:350 L1 L2:10 L2:343 L2 L2:347 L2:10 L1 L2:340 L2 L2:345 L1 L2:10 L2:338", 0.12, then=1.6,
            speed=4),
        seq("L@0.84 L@-0.16 L2:350 L@-2.16 L@-3.16", 0.01, then=0.6, speed=5.5),
        arrive("L2*3.5 L0*5.5", [0, 0], then=0.6),
        arrive("R2*3.5 R4*5.5", [0, 0], then=0.6),
        seq("U230 R2 L2", [0.7, 0.3], then=0.65),
        seq("U309.5 L1 R1", [0.7, 0.3], then=0.65),
        seq("U229.5 R3 L3", [0.7, 0.3], then=0.8),
        seq("R2 R2:190 R1 R2:170 R2:182 R2 R2:175 R2:167 R1 R2:190 R2 R2:182 R1 R2:170 R2:167", 0.12,
            then=1.4, speed=4),
        seq("L0 L2:347 L4 L2:343 L0 L1 L3", 0.2, then=0.5, speed=5.5),
        alternate("U230 U229.5 U230 U229.5", "U309.5 U309 U309.5 U309", 0.25, then=0.6),
        arrive("L1*3.5 L3*5.5", [0, 0], then=0.6),
        arrive("L4*3.5 L2*5.5", [0, 0], then=0.6),
        alternate(lanes("L", "21304"), lanes("R", "213"), 0.2, then=BREATHER, speed=5.5),
        seq("U309.5 U230 U309 U229.5 U309.5", 0.25, then=0.7, speed=5.5),
        seq("L4 L3 L2:345 L1 L0 L1 L2:340 L3", 0.18, then=0.6),
        seq("U230.5 U309 U230 U309.5 U310", 0.25, then=0.8),
        seq("L2 R2*5.5 L2*5.5 R2*6 L2*6", 0.3),
    ]
