// Every certificate and guide export of the billing plug-in, configured under
// its own name and printed from the dialog, reaches the layout behind its
// routine name on the open job with the page of its form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/LayoutsImpressao.h"
#include "frame/ListaImpressoes.h"
#include "printing/tests/CertificadoDialogoTeste.h"

namespace {

using print::FonteTamanho;
using print::TamanhoLPP;

// The plug-in's exports of both kinds, from its own list.
#define TRAMPOLIM_UM(nome, tipo, rotina) \
  void nome(void* a) { ImprimeLayout(#rotina, TipoImpressao::tipo, a); }
// Two-argument entries of the list expand to nothing here. LINHA_DOIS leaves out the same entries,
// so the table in Exportacoes does not take the address of a function that was not generated.
#define TRAMPOLIM_DOIS(nome, tipo, rotina)
// Each one-argument entry becomes a function that hands ImprimeLayout its routine name as text
// together with its kind. The table in Exportacoes points at these functions, so both expansions
// have to come from this one list.
TALVO_IMPRESSOES(TRAMPOLIM_UM, TRAMPOLIM_DOIS)

std::vector<ExportacaoImpressao> Exportacoes() {
  std::vector<ExportacaoImpressao> todas = {
#define LINHA_UM(nome, tipo, rotina) {#nome, TipoImpressao::tipo, #rotina, &nome, nullptr},
#define LINHA_DOIS(nome, tipo, rotina)
      TALVO_IMPRESSOES(LINHA_UM, LINHA_DOIS)};
  std::vector<ExportacaoImpressao> r;
  // Other kinds are dropped, so the size compared with kChegadas counts sanitary certificates and
  // transit guides alone.
  for (const ExportacaoImpressao& e : todas)
    if (e.tipo == TipoImpressao::CertificadoSanitario || e.tipo == TipoImpressao::GuiaTransito) r.push_back(e);
  return r;
}

// The state expected when the layout is entered. For example, ex_impressao_guia_transito_quarne
// must arrive with 44 lines, 136 columns, six lines an inch, 20 cpi, the edible flag at 0 and the
// alternative statement in place.
struct Chegada {
  const char* exportacao;
  int linhas, colunas;
  TamanhoLPP lpp;
  FonteTamanho cpi;
  int comestivel;       // layout_comestivel as the layout finds it
  bool sqlZembra;       // the alternative statement in Q_Relatorio
};

const TamanhoLPP L6 = TamanhoLPP::Seis, L8 = TamanhoLPP::Oito;
const FonteTamanho C17 = FonteTamanho::S17cpp, C20 = FonteTamanho::S20cpp;

// The page of each form; "as it was" is the dialog's own 142 columns, six
// lines an inch and 17 cpi, every print starting from it.
const Chegada kChegadas[] = {
    {"ex_impressao_certificado_sanitario_vessaro", 57, 155, L8, C20, 0, false},
    {"ex_impressao_certificado_sanitario_vessaro_talpeda", 57, 155, L8, C20, 0, false},
    {"ex_impressao_certificado_sanitario_vessaro_morvilo", 57, 155, L8, C20, 0, false},
    {"ex_ImpressaoCertificadoSanitarioVessaroQuarne", 57, 155, L8, C20, 0, false},
    {"ex_impressao_certificado_sanitario_ternilo", 57, 155, L8, C20, 0, false},
    {"ex_impressao_guia_transito_vessaro", 57, 155, L8, C20, 0, false},
    {"ex_impressao_guia_transito_vessaro_talpeda", 57, 155, L8, C20, 0, false},
    {"ex_ImpressaoGuiaTransitoVessaroQuarne", 57, 155, L8, C20, 0, false},
    {"ex_impressao_guia_transito_quarne", 44, 136, L6, C20, 0, true},
    {"ex_impressao_certificado_sanitario_cordeva", 64, 160, L8, C17, 0, false},
    {"ex_impressao_guia_transito_cordeva", 64, 160, L8, C17, 0, false},
    {"ex_impressao_guia_transito_lusterna", 51, 136, L6, C17, 0, false},
    {"ex_impressao_certificado_sanitario_tarumbo", 64, 133, L8, C17, 0, false},
    {"ex_impressao_guia_transito_tarumbo", 64, 133, L8, C17, 0, false},
    {"ex_impressao_guia_transito_zembra_pomarelo", 48, 136, L6, C17, 0, false},
    {"ex_impressao_certificado_sanitario_lrw_alimentos", 48, 136, L6, C17, 0, false},
    {"ex_impressao_guia_transito_lrw_alimentos", 44, 136, L6, C17, 1, false},
    {"ex_impressao_guia_transito_kalumbo", 44, 136, L6, C17, 0, false},
    {"ex_impressao_guia_transito_fenzola", 44, 136, L6, C17, 0, false},
    {"ex_ImpressaoGuiaTransitoPelundo", 44, 136, L6, C17, 0, false},
    {"ex_impressaoGuiaTransitoZembra", 44, 136, L6, C17, 0, false},
    {"ex_impressao_guia_transito_avulso_kxtbeef", 44, 136, L6, C17, 0, false},
    {"ex_impressao_certificado_sanitario_kalumbo", 44, 142, L6, C17, 0, false},
    {"ex_impressao_certificado_sanitario_kalumbonorte", 44, 142, L6, C17, 0, false},
    {"ex_impressao_certificado_sanitario_dranvik", 44, 142, L6, C17, 0, false},
    {"ex_impressao_certificado_sanitario_pelundo", 44, 142, L6, C17, 0, false},
    {"ex_impressao_certificado_sanitario_abrenta", 44, 142, L6, C17, 0, false},
    {"ex_impressao_certificado_sanitario_marvosa", 44, 142, L6, C17, 0, false},
    {"ex_impressao_certificado_sanitario_ostreva", 44, 142, L6, C17, 0, false},
    {"ex_impressao_certificado_sanitario_avulso_kxtbeef", 44, 142, L6, C17, 0, false},
};

// What the layout found.
struct Visto {
  std::string rotina;
  int linhas, colunas;
  TamanhoLPP lpp;
  FonteTamanho cpi;
  bool aberto, preview;
  int comestivel;
  bool sqlZembra;
  bool dialogo;  // the argument reaches the dialog that printed
};

// Puts a probe behind each routine name instead of the real layout. A print then runs the dialog,
// the configured export and ImprimeLayout as usual, and ends in a probe that copies what it finds
// into vistos.
class CertificadosChegada : public certificado_teste::CertificadoDialogoTeste {
protected:
  void SetUp() override {
    CertificadoDialogoTeste::SetUp();
    exportacoes = Exportacoes();
    RegistraExportacoesImpressao(exportacoes.data(), exportacoes.size());
    for (const ExportacaoImpressao& e : exportacoes) {
      // Copied into the lambda, because the loop's reference is gone by the time the layout is
      // called.
      const std::string rotina = e.rotina;
      RegistraLayoutImpressao(rotina, e.tipo, [this, rotina](void* a) {
        // The export's argument is the address of a pointer to the dialog, hence the double
        // dereference.
        F& f = **static_cast<F**>(a);
        const print::ImpressoraMatricial& rd = f.RDprint1;
        // The page settings and the open state are read inside the layout, since the job is closed
        // again once the print returns. A mention of CODIGO_PRODUTO_SIF in the query text tells
        // the alternative statement from the usual one.
        vistos.push_back({rotina, rd.TamanhoQteLinhas, rd.TamanhoQteColunas, rd.TamanhoQteLPP,
                          rd.FonteTamanhoPadrao, rd.Aberto(), rd.OpcoesPreview.Preview, f.layout_comestivel,
                          f.Q_Relatorio.SQL().Text().find("CODIGO_PRODUTO_SIF") != std::string::npos,
                          &f == dialogo.get()});
        f.RDprint1.Imp(1, 1, rotina);
      });
    }
    Itens(2);
  }
  void TearDown() override {
    // The probes hold a pointer to this fixture, so they are unregistered before it goes away. The
    // names come from the same vector that SetUp registered.
    for (const ExportacaoImpressao& e : exportacoes) {
      RemoveLayoutImpressao(e.rotina);
      RemoveExportacaoImpressao(e.nome);
    }
    CertificadoDialogoTeste::TearDown();
  }

  std::vector<ExportacaoImpressao> exportacoes;
  std::vector<Visto> vistos;
};

TEST_F(CertificadosChegada, EveryExportArrivesWithThePageOfItsForm) {
  // An export added to the plug-in's list without a row in kChegadas fails here, before the loop
  // could pass over it unnoticed.
  ASSERT_EQ(exportacoes.size(), std::size(kChegadas));
  for (const Chegada& c : kChegadas) {
    SCOPED_TRACE(c.exportacao);
    const ExportacaoImpressao* e = ExportacaoImpressaoPorNome(c.exportacao);
    ASSERT_NE(e, nullptr);
    const bool guia = e->tipo == TipoImpressao::GuiaTransito;
    // The kind decides which of the two configured names receives the export, and the 0 or 1 given
    // to Imprime below follows the same choice. The two must agree, or the print would look up the
    // other name.
    Configura(guia ? c.exportacao : "", guia ? "" : c.exportacao);
    // Emptied per export, so the count of one below refers to this print alone.
    vistos.clear();
    F& f = Dialogo();
    Imprime(f, guia ? 0 : 1, /*visualiza=*/true);
    // Stops before vistos[0] is read if no layout was reached, and also fails if one print ran the
    // layout twice.
    ASSERT_EQ(vistos.size(), 1u);
    const Visto& v = vistos[0];
    EXPECT_EQ(v.rotina, e->rotina);
    EXPECT_TRUE(v.aberto);
    EXPECT_TRUE(v.preview);
    EXPECT_TRUE(v.dialogo);
    EXPECT_EQ(v.linhas, c.linhas);
    EXPECT_EQ(v.colunas, c.colunas);
    EXPECT_EQ(v.lpp, c.lpp);
    EXPECT_EQ(v.cpi, c.cpi);
    EXPECT_EQ(v.comestivel, c.comestivel);
    EXPECT_EQ(v.sqlZembra, c.sqlZembra);
    // The job the layout printed into went out once it returned.
    EXPECT_FALSE(f.RDprint1.Aberto());
    // Reads back the name the probe printed, which shows that the text went into the job that was
    // sent out.
    EXPECT_EQ(Trecho(Ultimo(), 1, 1, 1), e->rotina);
  }
}

}  // namespace
