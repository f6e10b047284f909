// billingpatch's print exports: every name the host calls is exported, each
// hands its pointers unchanged to the layout of its kind registered under its
// routine name, and one whose layout is missing says so.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/LayoutsImpressao.h"
#include "frame/ImpressoesExportadas.h"

namespace {

using T = TipoImpressao;

// One row per export. The tests hold this list against the symbols of the built library and
// against the table in the code, then call each entry with a layout registered under its rotina.
// The routine is written out because it can't be derived from the export's name:
// ex_impressao_nota_saida_talpeda leads to ImprimeNotaSaidaVessaroTalpeda, and the certificate
// exports lead to ImprimeCertificadoAvulso names.
struct Esperada {
  // Compared letter by letter, so the mixed styles matter: ex_ImpressaoNotaSaidaSolamira and
  // ex_impressao_nota_saida_kalumbo are both exact.
  const char* nome;
  // Decides, through ArgumentosImpressao, whether the export takes one pointer or two, and which
  // kind of layout may answer it.
  T tipo;
  // The key under which the layout is registered and removed.
  const char* rotina;
};

// The exports the host and the screens call, the kind of each and the
// layout routine behind it.
const std::vector<Esperada> kEsperadas = {
    {"ex_ImpressaoNotaSaidaSolamira", T::NotaSaida, "ImprimeNotaSaidaSolamira"},
    {"ex_impressao_nota_saida_kalumbo", T::NotaSaida, "ImprimeNotaSaidaKalumbo"},
    {"ex_impressao_nota_saida_kalumbonorte", T::NotaSaida, "ImprimeNotaSaidaKalumboNorte"},
    {"ex_impressao_nota_saida_bralmira", T::NotaSaida, "ImprimeNotaSaidaBralmira"},
    {"ex_ImpressaoNotaSaidaBralmiraNovo", T::NotaSaida, "ImprimeNotaSaidaBralmiraNovo"},
    {"ex_impressao_nota_saida_ostrelia", T::NotaSaida, "ImprimeNotaSaidaOstrelia"},
    {"ex_impressao_nota_saida_vessaro", T::NotaSaida, "ImprimeNotaSaidaVessaro"},
    {"ex_impressao_nota_saida_vessaro_continuo", T::NotaSaida, "ImprimeNotaSaidaVessaroContinuo"},
    {"ex_impressao_nota_saida_vessaro_selbra", T::NotaSaida, "ImprimeNotaSaidaVessaroSelbra"},
    {"ex_impressao_nota_saida_talpeda", T::NotaSaida, "ImprimeNotaSaidaVessaroTalpeda"},
    {"ex_impressao_nota_saida_vessaro_dunqui", T::NotaSaida, "ImprimeNotaSaidaVessaroDunqui"},
    {"ex_impressao_nota_saida_vessaro_morvilo", T::NotaSaida, "ImprimeNotaSaidaVessaroMorvilo"},
    {"ex_impressao_nota_saida_abrenta", T::NotaSaida, "ImprimeNotaSaidaAbrenta"},
    {"ex_impressao_nota_saida_abrentix", T::NotaSaida, "ImprimeNotaSaidaAbrentix"},
    {"ex_impressao_nota_saida_lindavar", T::NotaSaida, "ImprimeNotaSaidaLindavar"},
    {"ex_impressao_nota_saida_marvosa", T::NotaSaida, "ImprimeNotaSaidaMarvosa"},
    {"ex_ImpressaoNotaSaidaPirelto", T::NotaSaida, "ImprimeNotaSaidaPirelto"},
    {"ex_impressao_nota_saida_tronvale", T::NotaSaida, "ImprimeNotaSaidaTronvale"},
    {"ex_impressao_nota_saida_gualtero", T::NotaSaida, "ImprimeNotaSaidaGualtero"},
    {"ex_impressao_nota_saida_calvestra", T::NotaSaida, "ImprimeNotaSaidaCalvestra"},
    {"ex_impressao_nota_saida_pastrilo", T::NotaSaida, "ImprimeNotaSaidaPastrilo"},
    {"ex_impressao_nota_saida_belqui", T::NotaSaida, "ImprimeNotaSaidaBelqui"},
    {"ex_impressao_nota_saida_ostreva", T::NotaSaida, "ImprimeNotaSaidaOstreva"},
    {"ex_impressao_nota_saida_avulsa_servico_Fenzolas", T::NotaSaidaAvulsaServico,
     "ImprimeNotaSaidaAvulsaServicoFenzolas"},
    {"ex_impressao_duplicata_dranvik", T::Duplicata, "ImprimeDuplicataDranvik"},
    {"ex_impressao_duplicata_bralmira", T::Duplicata, "ImprimeDuplicataBralmira"},
    {"ex_impressao_duplicata_gualtero", T::Duplicata, "ImprimeDuplicataGualtero"},
    {"ex_impressao_duplicata_pastrilo", T::Duplicata, "ImprimeDuplicataPastrilo"},
    {"ex_impressao_duplicata_ostreva", T::Duplicata, "ImprimeDuplicataOstreva"},
    {"ex_impressao_boleto_ostreva", T::BoletoCliente, "ImprimeBoletoOstreva"},
    {"ex_imprime_boletos_nota_saida_banco_do_brasil", T::BoletosBanco, "ImprimeBoletosNotaSaidaBancoDoBrasil"},
    {"ex_imprime_boletos_nota_saida_bradesco", T::BoletosBanco, "ImprimeBoletosNotaSaidaBradesco"},
    {"ex_imprime_boletos_nota_saida_credinosp", T::BoletosBanco, "ImprimeBoletosNotaSaidaCredinosp"},
    {"ex_imprime_boletos_nota_saida_real", T::BoletosBanco, "ImprimeBoletosNotaSaidaReal"},
    {"ex_ImpressaoNotaAvulsaSolamira", T::NotaAvulsa, "ImprimeNotaAvulsaSolamira"},
    {"ex_impressao_nota_avulsa_velbrio", T::NotaAvulsa, "ImprimeNotaAvulsaVelbrio"},
    {"ex_impressao_nota_avulsa_quendar", T::NotaAvulsa, "ImprimeNotaAvulsaQuendar"},
    {"ex_impressao_nota_avulsa_kalumbo", T::NotaAvulsa, "ImprimeNotaAvulsaKalumbo"},
    {"ex_impressao_nota_avulsa_kalumbonorte", T::NotaAvulsa, "ImprimeNotaAvulsaKalumboNorte"},
    {"ex_ImpressaoNotaAvulsaFenzolasColvarim", T::NotaAvulsa, "ImprimeNotaAvulsaFenzolasColvarim"},
    {"ex_impressao_nota_avulsa_dranvik", T::NotaAvulsa, "ImprimeNotaAvulsaDranvik"},
    {"ex_impressao_nota_avulsa_bralmira", T::NotaAvulsa, "ImprimeNotaAvulsaBralmira"},
    {"ex_ImpressaoNotaAvulsaBralmiraNovo", T::NotaAvulsa, "ImprimeNotaAvulsaBralmiraNovo"},
    {"ex_impressao_nota_avulsa_ostrelia", T::NotaAvulsa, "ImprimeNotaAvulsaOstrelia"},
    {"ex_impressao_nota_avulsa_vessaro_selbra", T::NotaAvulsa, "ImprimeNotaAvulsaVessaroSelbra"},
    {"ex_impressao_nota_avulsa_vessaro_dunqui", T::NotaAvulsa, "ImprimeNotaAvulsaVessaroDunqui"},
    {"ex_impressao_nota_avulsa_vessaro", T::NotaAvulsa, "ImprimeNotaAvulsaVessaro"},
    {"ex_impressao_nota_avulsa_vessaro_continuo", T::NotaAvulsa, "ImprimeNotaAvulsaVessaroContinuo"},
    {"ex_impressao_nota_avulsa_vessaro_talpeda", T::NotaAvulsa, "ImprimeNotaAvulsaVessaroTalpeda"},
    {"ex_impressao_nota_avulsa_vessaro_morvilo", T::NotaAvulsa, "ImprimeNotaAvulsaVessaroMorvilo"},
    {"ex_impressao_nota_avulsa_abrenta", T::NotaAvulsa, "ImprimeNotaAvulsaAbrenta"},
    {"ex_impressao_nota_avulsa_abrentix", T::NotaAvulsa, "ImprimeNotaAvulsaAbrentix"},
    {"ex_impressao_nota_avulsa_lindavar", T::NotaAvulsa, "ImprimeNotaAvulsaLindavar"},
    {"ex_impressao_nota_avulsa_marvosa", T::NotaAvulsa, "ImprimeNotaAvulsaMarvosa"},
    {"ex_ImpressaoNotaAvulsaPirelto", T::NotaAvulsa, "ImprimeNotaAvulsaPirelto"},
    {"ex_impressao_nota_avulsa_tronvale", T::NotaAvulsa, "ImprimeNotaAvulsaTronvale"},
    {"ex_impressao_nota_avulsa_calvestra", T::NotaAvulsa, "ImprimeNotaAvulsaCalvestra"},
    {"ex_impressao_nota_avulsa_zapella", T::NotaAvulsa, "ImprimeNotaAvulsaZapella"},
    {"ex_impressao_nota_avulsa_pastrilo", T::NotaAvulsa, "ImprimeNotaAvulsaPastrilo"},
    {"ex_impressao_nota_avulsa_belqui", T::NotaAvulsa, "ImprimeNotaAvulsaBelqui"},
    {"ex_impressao_nota_avulsa_ostreva", T::NotaAvulsa, "ImprimeNotaAvulsaOstreva"},
    {"ex_ImpressaoNotaDevolucaoSolamira", T::NotaDevolucao, "ImprimeNotaDevolucaoSolamira"},
    {"ex_impressao_nota_devolucao_kalumbonorte", T::NotaDevolucao, "ImprimeNotaDevolucaoKalumboNorte"},
    {"ex_impressao_nota_devolucao_bralmira", T::NotaDevolucao, "ImprimeNotaDevolucaoBralmira"},
    {"ex_ImpressaoNotaDevolucaoBralmiraNovo", T::NotaDevolucao, "ImprimeNotaDevolucaoBralmiraNovo"},
    {"ex_impressao_nota_devolucao_ostrelia", T::NotaDevolucao, "ImprimeNotaDevolucaoOstrelia"},
    {"ex_impressao_nota_devolucao_vessaro", T::NotaDevolucao, "ImprimeNotaDevolucaoVessaro"},
    {"ex_impressao_nota_devolucao_vessaro_continuo", T::NotaDevolucao, "ImprimeNotaDevolucaoVessaroContinuo"},
    {"ex_impressao_nota_devolucao_vessaro_selbra", T::NotaDevolucao, "ImprimeNotaDevolucaoVessaroSelbra"},
    {"ex_impressao_nota_devolucao_vessaro_talpeda", T::NotaDevolucao, "ImprimeNotaDevolucaoVessaroTalpeda"},
    {"ex_impressao_nota_devolucao_vessaro_dunqia", T::NotaDevolucao, "ImprimeNotaDevolucaoVessaroDunqui"},
    {"ex_impressao_nota_devolucao_vessaro_morvilo", T::NotaDevolucao, "ImprimeNotaDevolucaoVessaroMorvilo"},
    {"ex_impressao_nota_devolucao_abrenta", T::NotaDevolucao, "ImprimeNotaDevolucaoAbrenta"},
    {"ex_impressao_nota_devolucao_abrentix", T::NotaDevolucao, "ImprimeNotaDevolucaoAbrentix"},
    {"ex_impressao_nota_devolucao_lindavar", T::NotaDevolucao, "ImprimeNotaDevolucaoLindavar"},
    {"ex_impressao_nota_devolucao_marvosa", T::NotaDevolucao, "ImprimeNotaDevolucaoMarvosa"},
    {"ex_ImpressaoNotaDevolucaoPirelto", T::NotaDevolucao, "ImprimeNotaDevolucaoPirelto"},
    {"ex_impressao_nota_devolucao_tronvale", T::NotaDevolucao, "ImprimeNotaDevolucaoTronvale"},
    {"ex_impressao_nota_devolucao_calvestre", T::NotaDevolucao, "ImprimeNotaDevolucaoCalvestre"},
    {"ex_impressao_nota_devolucao_pastrilo", T::NotaDevolucao, "ImprimeNotaDevolucaoPastrilo"},
    {"ex_impressao_nota_devolucao_ostreva", T::NotaDevolucao, "ImprimeNotaDevolucaoOstreva"},
    {"ex_impressao_certificado_sanitario_kalumbo", T::CertificadoSanitario, "ImprimeCertificadoAvulsoKalumbo"},
    {"ex_impressao_certificado_sanitario_kalumbonorte", T::CertificadoSanitario,
     "ImprimeCertificadoAvulsoKalumboNorte"},
    {"ex_impressao_certificado_sanitario_dranvik", T::CertificadoSanitario, "ImprimeCertificadoAvulsoDranvik"},
    {"ex_impressao_certificado_sanitario_pelundo", T::CertificadoSanitario, "ImprimeCertificadoAvulsoPelundo"},
    {"ex_impressao_certificado_sanitario_vessaro", T::CertificadoSanitario, "ImprimeCertificadoAvulsoVessaro"},
    {"ex_impressao_certificado_sanitario_vessaro_talpeda", T::CertificadoSanitario,
     "ImprimeCertificadoAvulsoVessaroTalpeda"},
    {"ex_impressao_certificado_sanitario_vessaro_morvilo", T::CertificadoSanitario,
     "ImprimeCertificadoAvulsoVessaroMorvilo"},
    {"ex_ImpressaoCertificadoSanitarioVessaroQuarne", T::CertificadoSanitario,
     "ImprimeCertificadoAvulsoVessaroQuarne"},
    {"ex_impressao_certificado_sanitario_abrenta", T::CertificadoSanitario, "ImprimeCertificadoAvulsoAbrenta"},
    {"ex_impressao_certificado_sanitario_marvosa", T::CertificadoSanitario, "ImprimeCertificadoAvulsoMarvosa"},
    {"ex_impressao_certificado_sanitario_ternilo", T::CertificadoSanitario, "ImprimeCertificadoAvulsoTernilo"},
    {"ex_impressao_certificado_sanitario_cordeva", T::CertificadoSanitario, "ImprimeCertificadoAvulsoCordeva"},
    {"ex_impressao_certificado_sanitario_ostreva", T::CertificadoSanitario, "ImprimeCertificadoAvulsoOstreva"},
    {"ex_impressao_certificado_sanitario_tarumbo", T::CertificadoSanitario, "ImprimeCertificadoAvulsoTarumbo"},
    {"ex_impressao_certificado_sanitario_avulso_kxtbeef", T::CertificadoSanitario,
     "ImprimeCertificadoAvulsoKXTBeef"},
    {"ex_impressao_certificado_sanitario_lrw_alimentos", T::CertificadoSanitario,
     "ImprimeCertificadoAvulsoLRWAlimentos"},
    {"ex_impressao_guia_transito_kalumbo", T::GuiaTransito, "ImprimeGuiaTransitoAvulsoKalumbo"},
    {"ex_impressao_guia_transito_fenzola", T::GuiaTransito, "ImprimeGuiaTransitoAvulsoFenzola"},
    {"ex_ImpressaoGuiaTransitoPelundo", T::GuiaTransito, "ImprimeGuiaTransitoAvulsoPelundo"},
    {"ex_impressao_guia_transito_vessaro", T::GuiaTransito, "ImprimeGuiaTransitoAvulsoVessaro"},
    {"ex_impressao_guia_transito_vessaro_talpeda", T::GuiaTransito, "ImprimeGuiaTransitoAvulsoVessaroTalpeda"},
    {"ex_ImpressaoGuiaTransitoVessaroQuarne", T::GuiaTransito, "ImprimeGuiaTransitoAvulsoVessaroQuarne"},
    {"ex_impressao_guia_transito_lusterna", T::GuiaTransito, "ImprimeGuiaTransitoAvulsoLusterna"},
    {"ex_impressaoGuiaTransitoZembra", T::GuiaTransito, "ImprimeGuiaTransitoAvulsoZembra"},
    {"ex_impressao_guia_transito_zembra_pomarelo", T::GuiaTransito, "ImprimeGuiaTransitoAvulsoZembraPomarelo"},
    {"ex_impressao_guia_transito_quarne", T::GuiaTransito, "ImprimeGuiaTransitoAvulsoQuarne"},
    {"ex_impressao_guia_transito_cordeva", T::GuiaTransito, "ImprimeGuiaTransitoAvulsoCordeva"},
    {"ex_impressao_guia_transito_tarumbo", T::GuiaTransito, "ImprimeGuiaTransitoAvulsoTarumbo"},
    {"ex_impressao_guia_transito_avulso_kxtbeef", T::GuiaTransito, "ImprimeGuiaTransitoAvulsoKXTBeef"},
    {"ex_impressao_guia_transito_lrw_alimentos", T::GuiaTransito, "ImprimeGuiaTransitoAvulsoLRWAlimentos"},
};

// Used by nm, by dlopen and in the failure message, so that all of them mean the same file.
std::string Biblioteca() { return std::string(TALVO_BIN_DIR) + "/libbillingpatch.so"; }

// Reads the dynamic symbol table, which is what dlsym searches. Undefined symbols are left out by
// nm, and awk keeps only type T, the global functions: a line "<address> T
// ex_impressao_boleto_ostreva" adds its third field to the set.
std::set<std::string> Exportados() {
  // The awk program stands in single quotes so that the shell does not expand $2 and $3 itself.
  const std::string cmd = "nm -D --defined-only '" + Biblioteca() + "' | awk '$2 == \"T\" {print $3}'";
  std::set<std::string> out;
  FILE* p = popen(cmd.c_str(), "r");
  // An empty set is also what remains when nm can't run or finds nothing; the caller treats it as
  // a failure.
  if (!p) return out;
  std::array<char, 512> linha;
  while (fgets(linha.data(), linha.size(), p)) {
    // fgets keeps the line end. Left on, it would make every lookup by name miss.
    std::string s = linha.data();
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    out.insert(s);
  }
  pclose(p);
  return out;
}

}  // namespace

// Checks both directions: each expected name must be in the library, and each ex_ function in the
// library must be expected. The counts come first, so a row dropped from the list by mistake is
// noticed even if the export vanished with it.
TEST(ImpressoesExportadas, EveryNameIsExportedFromTheLibraryUnderItsExactSpelling) {
  // The counts of each kind, as the host's table has them.
  std::map<T, int> porTipo;
  // operator[] starts a new kind at 0, so a kind without rows compares as 0 below.
  for (const auto& e : kEsperadas) ++porTipo[e.tipo];
  // The five kinds counted below make 100. The other 11 are one service note, five duplicatas, one
  // customer boleto and four bank boleto exports. Adding an export means changing the total and,
  // for those five kinds, the count of its kind.
  EXPECT_EQ(kEsperadas.size(), 111u);
  EXPECT_EQ(porTipo[T::NotaSaida], 23);
  EXPECT_EQ(porTipo[T::NotaAvulsa], 27);
  EXPECT_EQ(porTipo[T::NotaDevolucao], 20);
  EXPECT_EQ(porTipo[T::CertificadoSanitario], 16);
  EXPECT_EQ(porTipo[T::GuiaTransito], 14);

  const std::set<std::string> exportados = Exportados();
  // Stops here when the library could not be read, instead of reporting all 111 names as missing.
  ASSERT_FALSE(exportados.empty()) << Biblioteca();
  for (const auto& e : kEsperadas) EXPECT_TRUE(exportados.count(e.nome)) << e.nome;
  // Nothing else of the print family leaks out under a near name.
  for (const auto& n : exportados) {
    // rfind with position 0 tests only the start of the name. Functions without the ex_ prefix are
    // not looked at, and ex_entidade2 is the one ex_ name allowed outside the list.
    if (n.rfind("ex_", 0) != 0 || n == "ex_entidade2") continue;
    bool conhecido = false;
    // Compares by content, since n is a std::string. A near spelling of a listed name therefore
    // counts as unknown.
    for (const auto& e : kEsperadas) conhecido = conhecido || n == e.nome;
    EXPECT_TRUE(conhecido) << n;
  }

  // RTLD_NOW resolves every function at load time, so a library with an unresolved one fails here
  // with its message in dlerror and not at a later call. RTLD_LOCAL keeps its symbols from serving
  // other libraries.
  void* lib = dlopen(Biblioteca().c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  // Two different exports, not one under two spellings.
  void* dunqui = dlsym(lib, "ex_impressao_nota_saida_vessaro_dunqui");
  void* dunqia = dlsym(lib, "ex_impressao_nota_devolucao_vessaro_dunqia");
  EXPECT_NE(dunqui, nullptr);
  EXPECT_NE(dunqia, nullptr);
  // Two names can be given to one function and would then share an address, so finding both is not
  // enough to show they are separate exports.
  EXPECT_NE(dunqui, dunqia);
  // The return note is exported only with the ending dunqia, although its layout routine ends in
  // Dunqui. Aligning the export's spelling with the routine or with the outgoing note would break
  // callers that use the name as it is.
  EXPECT_EQ(dlsym(lib, "ex_impressao_nota_devolucao_vessaro_dunqui"), nullptr);

  // Comes last because the handle and the addresses taken from it are no longer valid afterwards.
  dlclose(lib);
}

// Registers a recording layout for each export in turn, calls the export through the table's
// function pointer and compares what arrived. This covers the signature, the kind, the routine
// name and the order of the pointers in one pass.
TEST(ImpressoesExportadas, EachExportHandsItsPointersUnchangedToTheLayoutOfItsKind) {
  std::size_t n = 0;
  // Returns the first entry and sets n to the number of entries.
  const ExportacaoImpressao* tabela = TabelaImpressoesExportadas(n);
  ASSERT_EQ(n, kEsperadas.size());
  std::map<std::string, const ExportacaoImpressao*> porNome;
  // Keeps pointers to the table's own entries, not copies, so the lookup by name below can be
  // compared by address. A name entered twice would take one slot here, and with equal sizes some
  // expected name would then be missing.
  for (std::size_t i = 0; i < n; ++i) porNome[tabela[i].nome] = &tabela[i];

  for (const auto& esperada : kEsperadas) {
    // Adds the export's name to any failure in this pass; without it the messages would not tell
    // which of the 111 failed.
    SCOPED_TRACE(esperada.nome);
    auto it = porNome.find(esperada.nome);
    // Ends the whole test, as the iterator must not be followed when the name is missing.
    ASSERT_NE(it, porNome.end());
    const ExportacaoImpressao& e = *it->second;
    EXPECT_EQ(e.tipo, esperada.tipo);
    // Compares the characters; EXPECT_EQ on two char pointers would compare addresses.
    EXPECT_STREQ(e.rotina, esperada.rotina);
    // The screens find the same entry by name.
    EXPECT_EQ(ExportacaoImpressaoPorNome(esperada.nome), &e);

    // Only their addresses matter. Two separate variables make a swapped or repeated pointer
    // visible.
    int primeiro = 0, segundo = 0;
    // New and empty in each pass, so an export that never reaches its layout fails the comparison
    // instead of matching the previous result.
    std::vector<void*> recebidos;
    // An entry fills exactly one of um and dois, according to the number of pointers its kind
    // takes, and leaves the other null. Both are checked before the call, so a wrong entry stops
    // the test instead of calling through null.
    if (ArgumentosImpressao(esperada.tipo) == 1) {
      ASSERT_NE(e.um, nullptr);
      ASSERT_EQ(e.dois, nullptr);
      // Must come before the call, because an export without a registered layout throws.
      RegistraLayoutImpressao(esperada.rotina, esperada.tipo, [&](void* f) { recebidos = {f}; });
      e.um(&primeiro);
      // Comparing the whole vector checks the number of pointers as well as their values.
      EXPECT_EQ(recebidos, std::vector<void*>{&primeiro});
    } else {
      ASSERT_EQ(e.um, nullptr);
      ASSERT_NE(e.dois, nullptr);
      // The lambda's two parameters match the two-pointer kinds; the order a, b is kept so that
      // the comparison below notices an exchange.
      RegistraLayoutImpressao(esperada.rotina, esperada.tipo, [&](void* a, void* b) { recebidos = {a, b}; });
      e.dois(&primeiro, &segundo);
      EXPECT_EQ(recebidos, (std::vector<void*>{&primeiro, &segundo})) << "same pointers, same order";
    }
    // The layout holds a reference to recebidos, which ends with this pass, so it must not stay
    // registered. The removal also leaves nothing behind for the next test.
    RemoveLayoutImpressao(esperada.rotina);
  }
}

// Takes one export through a sequence of registrations under the same routine name: a layout that
// throws, one of the wrong kind, then one of the right kind. The order matters, as each step
// relies on what the one before left registered.
TEST(ImpressoesExportadas, ALayoutFailureLeavesTheExportAndALayoutOfAnotherKindIsNotReached) {
  const ExportacaoImpressao* e = ExportacaoImpressaoPorNome("ex_impressao_nota_saida_kalumbo");
  ASSERT_NE(e, nullptr);
  RegistraLayoutImpressao("ImprimeNotaSaidaKalumbo", T::NotaSaida,
                          [](void*) { throw std::runtime_error("Impressora fora de linha"); });
  try {
    // Null will do as the argument, since none of the layouts in this test looks at it.
    e->um(nullptr);
    // Reached only if nothing was thrown. It records the failure without throwing, so the catch
    // below does not swallow it.
    ADD_FAILURE() << "the layout's error must reach the caller";
  } catch (const std::runtime_error& erro) {
    // The text has to be checked because a missing layout is also reported as std::runtime_error;
    // the type alone would not show that the layout's own error came through.
    EXPECT_STREQ(erro.what(), "Impressora fora de linha");
  }

  // A layout registered under the routine's name for another kind does not answer.
  bool chamado = false;
  RegistraLayoutImpressao("ImprimeNotaSaidaKalumbo", T::Duplicata, [&](void*) { chamado = true; });
  // The kind is checked before the layout is called: the export throws as it does for a missing
  // layout, and chamado stays false.
  EXPECT_THROW(e->um(nullptr), std::runtime_error);
  EXPECT_FALSE(chamado);
  // No layout is available for NotaSaida any more, so the Duplicata registration took the place of
  // the earlier one. A routine name holds one layout at a time.
  EXPECT_EQ(ExportacaoImpressaoDisponivel("ex_impressao_nota_saida_kalumbo", T::NotaSaida), nullptr);
  RegistraLayoutImpressao("ImprimeNotaSaidaKalumbo", T::NotaSaida, [&](void*) { chamado = true; });
  // With a layout of the right kind registered again, the lookup returns the table's own entry,
  // the same address as e.
  EXPECT_EQ(ExportacaoImpressaoDisponivel("ex_impressao_nota_saida_kalumbo", T::NotaSaida), e);
  // The kind asked for must be the export's own. A registered layout does not help when the caller
  // expects another kind.
  EXPECT_EQ(ExportacaoImpressaoDisponivel("ex_impressao_nota_saida_kalumbo", T::Duplicata), nullptr);
  // The trailing space is intended: names are matched exactly and not trimmed.
  EXPECT_EQ(ExportacaoImpressaoDisponivel("ex_impressao_nota_saida_kalumbo ", T::NotaSaida), nullptr);
  // The last layout refers to the local chamado, so it has to be gone before the test returns.
  RemoveLayoutImpressao("ImprimeNotaSaidaKalumbo");
}
