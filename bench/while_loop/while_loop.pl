use strict;
use warnings;

my $n = $ARGV[0];
my ($i, $s) = (0, 0);
while ($i < $n) {
    $i = $i + 1;
    $s = $s + $i;
}
print "$s\n";
