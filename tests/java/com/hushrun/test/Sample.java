package com.hushrun.test;

/** A plain class for the port's own tests. */
public class Sample {
    public static int ANSWER = 42;
    public static String NAME = "sample";
    private static Listener held;

    private final int base;
    private final String label;

    public Sample() {
        this(0, "none");
    }

    public Sample(int base, String label) {
        this.base = base;
        this.label = label;
    }

    public int add(int value) {
        return base + value;
    }

    public long twice(long value) {
        return value * 2;
    }

    public boolean isLabel(String text) {
        return label.equals(text);
    }

    public String greet(String who) {
        return label + ", " + who;
    }

    public static String join(String a, int b, boolean c, double d) {
        return a + "|" + b + "|" + c + "|" + d;
    }

    public void boom(String why) {
        throw new IllegalStateException(why);
    }

    /** Calls the listener here, or from a new Java thread that is joined before returning. */
    public static void fire(Listener l, String text, boolean flag, boolean fromThread) throws InterruptedException {
        Runnable r = () -> {
            l.onThing(text, flag);
            l.onNumbers(7, 1L << 40);
            l.onNothing();
        };
        if (!fromThread) {
            r.run();
            return;
        }
        Thread t = new Thread(r, "sample-caller");
        t.start();
        t.join();
    }

    public static void hold(Listener l) {
        held = l;
    }

    /** Lets go of every listener and runs the collector until their handlers are finalized. */
    public static void collect() throws InterruptedException {
        held = null;
        for (int i = 0; i < 5; ++i) {
            System.gc();
            System.runFinalization();
            Thread.sleep(5);
        }
    }

    public static String callThrows(Listener l) {
        try {
            l.onNothing();
            return "no exception";
        } catch (RuntimeException e) {
            return e.getMessage();
        }
    }
}
