use strict;
use warnings;

my $n = $ARGV[0];
my @a = (0) x ($n + 1);
my ($count, $total) = (0, 0);
for my $i (2 .. $n) {
    if ($a[$i] == 0) {
        $count = $count + 1;
        $total = $total + $i;
        for (my $j = $i * $i; $j <= $n; $j += $i) {
            $a[$j] = 1;
        }
    }
}
print $total + $count, "\n";
