use strict;
use warnings;

my $n = $ARGV[0];
my $s = 0;
for my $i (1 .. $n) {
    $s = $s + $i;
}
print "$s\n";
