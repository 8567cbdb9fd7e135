use strict;
use warnings;

my $n = $ARGV[0];
my $total = 0;
my $s = "";
for my $i (1 .. $n) {
    $s = $s . "ab" . $i . ";";
    if (length($s) > 300) {
        my $p = index($s, "7;") + 1;
        (my $t = $s) =~ s/ab/x/g;
        $total = ($total * 31 + $p * 7 + length($t)) % 1000000007;
        $s = substr($s, 150, 1000);
    }
}
$total = ($total * 31 + length($s)) % 1000000007;
print "$total\n";
