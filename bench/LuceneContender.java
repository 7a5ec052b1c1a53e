// The Lucene 4.10 contender of the speed table: indexes the folded items the
// library benchmark exports (one "bookId<TAB>itemNo<TAB>words" line an item)
// with the words as they stand, and times the table's queries inside a
// warmed JVM (the best 1000 hits and the count of all). Not part of CI.
//
// Usage:
//   java -cp lucene-core.jar:lucene-analyzers-common.jar:. LuceneContender index FOLDER ITEMS.tsv
//   java ... LuceneContender queries FOLDER RUNS SPEC...   SPEC: term:W, or:W1 W2, phrase:W1 W2, prefix:P
import java.io.BufferedReader;
import java.io.File;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

import org.apache.lucene.analysis.core.WhitespaceAnalyzer;
import org.apache.lucene.document.Document;
import org.apache.lucene.document.Field;
import org.apache.lucene.document.StoredField;
import org.apache.lucene.document.TextField;
import org.apache.lucene.index.DirectoryReader;
import org.apache.lucene.index.IndexWriter;
import org.apache.lucene.index.IndexWriterConfig;
import org.apache.lucene.index.Term;
import org.apache.lucene.search.BooleanClause;
import org.apache.lucene.search.BooleanQuery;
import org.apache.lucene.search.IndexSearcher;
import org.apache.lucene.search.PhraseQuery;
import org.apache.lucene.search.PrefixQuery;
import org.apache.lucene.search.Query;
import org.apache.lucene.search.TermQuery;
import org.apache.lucene.search.TopDocs;
import org.apache.lucene.store.FSDirectory;
import org.apache.lucene.util.Version;

public class LuceneContender {
    public static void main(String[] args) throws Exception {
        if (args.length == 3 && args[0].equals("index")) {
            index(args[1], args[2]);
        } else if (args.length >= 4 && args[0].equals("queries")) {
            queries(args[1], Integer.parseInt(args[2]), Arrays.copyOfRange(args, 3, args.length));
        } else {
            System.err.println("usage: LuceneContender index FOLDER ITEMS.tsv | queries FOLDER RUNS SPEC...");
            System.exit(2);
        }
    }

    static void index(String folder, String items) throws Exception {
        long start = System.nanoTime();
        IndexWriterConfig config = new IndexWriterConfig(Version.LUCENE_4_10_4, new WhitespaceAnalyzer(Version.LUCENE_4_10_4));
        config.setOpenMode(IndexWriterConfig.OpenMode.CREATE);
        config.setRAMBufferSizeMB(64);
        long count = 0;
        try (IndexWriter writer = new IndexWriter(FSDirectory.open(new File(folder)), config);
             BufferedReader in = Files.newBufferedReader(new File(items).toPath(), StandardCharsets.UTF_8)) {
            for (String line; (line = in.readLine()) != null;) {
                String[] parts = line.split("\t", 3);
                if (parts.length < 3)
                    continue;
                Document document = new Document();
                document.add(new StoredField("id", parts[0] + "\t" + parts[1]));
                document.add(new TextField("text", parts[2], Field.Store.YES));
                writer.addDocument(document);
                ++count;
            }
            writer.forceMerge(1);
        }
        double seconds = (System.nanoTime() - start) / 1e9;
        System.out.printf("lucene import: items=%d seconds=%.3f items_per_s=%.0f%n", count, seconds, count / seconds);
    }

    static Query parse(String spec) {
        int colon = spec.indexOf(':');
        String kind = spec.substring(0, colon);
        String[] words = spec.substring(colon + 1).trim().split(" +");
        switch (kind) {
        case "or": {
            BooleanQuery query = new BooleanQuery();
            for (String word : words)
                query.add(new TermQuery(new Term("text", word)), BooleanClause.Occur.SHOULD);
            return query;
        }
        case "phrase": {
            PhraseQuery query = new PhraseQuery();
            for (String word : words)
                query.add(new Term("text", word));
            return query;
        }
        case "prefix":
            return new PrefixQuery(new Term("text", words[0]));
        default:
            return new TermQuery(new Term("text", words[0]));
        }
    }

    static void queries(String folder, int runs, String[] specs) throws Exception {
        try (DirectoryReader reader = DirectoryReader.open(FSDirectory.open(new File(folder)))) {
            IndexSearcher searcher = new IndexSearcher(reader);
            List<Query> queries = new ArrayList<>();
            for (String spec : specs)
                queries.add(parse(spec));
            // The JIT compiles the search before anything is timed.
            long sink = 0;
            for (int warm = 0; warm < 300; ++warm) {
                for (Query query : queries)
                    sink += searcher.search(query, 1000).totalHits;
            }
            double[][] times = new double[queries.size()][runs];
            int[] hits = new int[queries.size()];
            for (int run = 0; run < runs; ++run) {
                for (int i = 0; i < queries.size(); ++i) {
                    long start = System.nanoTime();
                    TopDocs top = searcher.search(queries.get(i), 1000);
                    times[i][run] = (System.nanoTime() - start) / 1e6;
                    hits[i] = top.totalHits;
                    sink += top.scoreDocs.length;
                }
            }
            for (int i = 0; i < queries.size(); ++i) {
                double[] t = times[i];
                Arrays.sort(t);
                double median = t.length % 2 == 1 ? t[t.length / 2] : (t[t.length / 2 - 1] + t[t.length / 2]) / 2;
                System.out.printf("lucene %-24s hits %-7d min %.4g  median %.4g  max %.4g ms%n", specs[i], hits[i], t[0], median,
                                  t[t.length - 1]);
            }
            if (sink == 42)
                System.out.println();
        }
    }
}
