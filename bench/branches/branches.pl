use strict;
use warnings;

my $n = $ARGV[0];
my ($a, $b, $c, $d, $e) = (0, 0, 0, 0, 0);
for my $i (1 .. $n) {
    my $m = $i % 15;
    if ($m == 0) {
        $a = $a + 3;
    } elsif ($i % 5 == 0) {
        $b = $b + 2;
    } elsif ($i % 3 == 0) {
        $c = $c + 1;
    } else {
        $d = $d + $m;
    }
    if ($i % 4 == 0) {
        $e = $e + 1;
    } elsif ($i % 4 == 1) {
        $e = $e + 3;
    } else {
        $e = $e + 5;
    }
}
print $a + $b * 7 + $c * 13 + $d * 17 + $e * 19, "\n";
