import com.dunvik.thirdplatform.JniHelpZok;
import com.dunvik.thirdplatform.ZOKObject;
import com.sun.net.httpserver.HttpServer;
import java.net.InetSocketAddress;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.TimeUnit;

/** Plays the application and its portal. Arguments: the game's library, the probe's, and a folder to write in. */
public class JavaBridgeTest {
    private static native byte[] callBackIntoJava();

    public static String CallJavaAPI(String command, ZOKObject object) {
        if (command.equals("throw"))
            throw new IllegalStateException();
        return String.join(",", command, object.token, object.uid, object.roleid, "" + object.zoneid,
                           "" + object.constructed);
    }

    private static void expect(Object actual, Object expected) {
        if (!actual.equals(expected))
            throw new AssertionError(actual + " is not " + expected);
    }

    private static void run(String[] arguments) throws Exception {
        CompletableFuture<String> firstRequest = new CompletableFuture<>();
        HttpServer portal = HttpServer.create(new InetSocketAddress("127.0.0.1", 0), 0);
        portal.createContext("/", exchange -> firstRequest.complete(
            exchange.getRequestURI() + " " + new String(exchange.getRequestBody().readAllBytes(), "UTF-8").trim()));
        portal.start();

        Path settings = Files.createDirectories(Path.of(arguments[2])).resolve("settings.json");
        Files.writeString(settings, """
            {"portalHost": "http://portal.invalid", "serverListHost": "http://127.0.0.1:%d",
             "signingSalt": "", "activityClass": "JavaBridgeTest"}""".formatted(portal.getAddress().getPort()));
        System.setProperty("frostmoor.settings", settings.toString());
        System.load(arguments[0]);
        System.load(arguments[1]);

        expect(JniHelpZok.getCurrentChannel(), 116);
        expect(new String(callBackIntoJava(), StandardCharsets.UTF_8),
               "device-1|2.10.7|1.0.0||showcenter,令牌🦊,u,r,7,false|");

        ZOKObject player = new ZOKObject();
        player.uid = "ignored";
        JniHelpZok.OnCallback("onInitSuccess", player);
        JniHelpZok.OnCallback("onAnythingElse", player);
        JniHelpZok.OnCallback("onLogoutSuccess", player);
        JniHelpZok.OnCallback(null, player);
        JniHelpZok.OnCallback("onLoginSuccess", null);
        player.token = "t";
        player.uid = "🦊";
        JniHelpZok.OnCallback("onLoginSuccess", player);
        expect(firstRequest.get(60, TimeUnit.SECONDS),
               "/ipay/dogm key={\"channel\":116,\"third_token\":\"t\",\"type\":1000,\"uid\":0,"
                   + "\"uid_str\":\"\\ud83e\\udd8a\"}");
    }

    public static void main(String[] arguments) {
        try {
            run(arguments);
            System.exit(0);
        } catch (Throwable failure) {
            failure.printStackTrace();
            System.exit(1);
        }
    }
}
