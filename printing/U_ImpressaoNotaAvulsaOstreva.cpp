// Ostreva's stand-alone invoice form on the family's queries, its own item
// query and company parameters, and the continued pages of the kit.
#include "printing/U_ImpressaoNotaAvulsaOstreva.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/OracleFunctions.h"
#include "printing/ExecucaoImpressao.h"
#include "printing/PaginasContinuadas.h"
#include "printing/TelaNotaAvulsa.h"
#include "printing/U_ImpressaoNotaAvulsa.h"
#include "printing/U_ImpressaoNotaSaida.h"

using namespace nota_saida;
using nota_avulsa::NotaAvulsa;

namespace {

constexpr const char* kMoeda = "###,###,##0.00";
constexpr const char* kMarca = "/*PRG# 4453*/";

using nota_avulsa::Substitui;

nota_avulsa::Consultas Consultas() {
  nota_avulsa::Consultas c;
  c.marcaPrograma = kMarca;
  c.entidadeOpcional = true;  // a client without an entity row still prints
  return c;
}

// The family's invoice query with the invoice's ICMS rate of the freight,
// its rural property and the client's registration.
std::string SqlNota() {
  return Substitui(nota_avulsa::SqlNota(Consultas()), "T.SEQUENCIAL_TRANSPORTADORA,",
                   "T.SEQUENCIAL_TRANSPORTADORA, NVL(N.ALIQUOTA_FRETE, 0) ALIQUOTA_FRETE, N.ID_PROPRIEDADE_RURAL,"
                   " CASE WHEN N.ID_PROPRIEDADE_RURAL IS NULL THEN DECODE(EN.UF, 'EX', NULL, EN.RG_INSCRICAO)"
                   "      ELSE PRP.INSCRICAO_PRODUTOR END INSCRICAO_CLIENTE,");
}

const char* const kSqlItens =
    "SELECT /*PRG# 4453*/ CODIGO_PRODUTO, DESCRICAO, DECODE(CODIGO_UNIDADE_MEDIDA, '0', 0, QUANTIDADE) QUANTIDADE, PESO,"
    " CASE WHEN CODIGO_UNIDADE_MEDIDA <> '0' THEN VALOR_UNITARIO ELSE 0 END VALOR_UNITARIO, VALOR_TOTAL, IPI, ICMS,"
    " CODIGO_SITUACAO_TRIBUTARIA, CODIGO_UNIDADE_MEDIDA, IPI_VALOR"
    "  FROM TALVO_MAT.ITEM_NOTA_SERVICO"
    " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA"
    " ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO";

const char* const kSqlParametros =
    "SELECT /*PRG# 4453*/ IMPRIME_TIPO_NOTA, IMPRIME_IPI_NOTA, PERCENTUAL_BASE, IMPRIME_FRETE_NOTA"
    "  FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA";

// Only an invoice of company 6 with ICMS debited has a row.
const char* const kSqlBaseIcms =
    "SELECT * FROM (SELECT SUM(T.BASE_CALCULO) BASE_CALCULO, SUM(T.IMPOSTO_DEBITADO) IMPOSTO_DEBITADO"
    "  FROM TALVO_FIS.TRIBUTACAO_SAIDA T"
    "  JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA"
    " WHERE T.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND T.CODIGO_TIPO_IMPOSTO = 1"
    "   AND N.CODIGO_EMPRESA = 6) X WHERE X.IMPOSTO_DEBITADO > 0";

std::string Campo(db::Query& q, const char* c) {
  const db::Field& f = q.FieldByName(c);
  return f.IsNull() ? std::string() : f.AsString();
}
double Numero(db::Query& q, const char* c) {
  const db::Field& f = q.FieldByName(c);
  return f.IsNull() ? 0.0 : f.AsFloat();
}
std::string Asteriscos(int n) { return std::string(static_cast<size_t>(n), '*'); }

class Composicao {
 public:
  Composicao(NotaAvulsa& n, double numero) : n_(n), rd_(n.rd), numero_(numero) {}

  void Compoe() {
    banco_ = n_.nota.GetDatabase();
    // A company without parameters reads them as zero.
    const db::Value empresa = n_.nota.FieldByName("CODIGO_EMPRESA").Value();
    db::Query p(banco_);
    p.SQL().SetText(kSqlParametros);
    p.ParamByName("CODIGO_EMPRESA").SetValue(empresa);
    p.Open();
    const auto inteiro = [&](const char* c) { return p.IsEmpty() ? 0.0 : Numero(p, c); };
    tipoNota_ = inteiro("IMPRIME_TIPO_NOTA");
    comIpi_ = inteiro("IMPRIME_IPI_NOTA") == 1;
    percentualBase_ = inteiro("PERCENTUAL_BASE");
    freteNota_ = inteiro("IMPRIME_FRETE_NOTA") == 1;
    p.Close();
    documento_ = DocumentoCliente(n_.Texto("TIPO_PESSOA") == "J" ? "J" : "F", n_.Texto("CGC_CLIENTE"));
    Cabecalho();
    Itens();
    Inferior();
  }

 private:
  std::string NumeroImpresso() const { return db::FormatFloat("000000", numero_); }

  void Cabecalho() {
    rd_.ImpF(7, 148, NumeroImpresso(), {print::expandido});
    if (tipoNota_ == 1 || tipoNota_ == 3) rd_.Imp(8, 105, "XX");
    rd_.ImpF(14, 5, Copia(n_.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 40), {print::comp17});
    rd_.Imp(14, 48, n_.Texto("CODIGO_NATUREZA_OPERACAO"));
    rd_.Imp(17, 5, n_.Texto("NOME_CLIENTE"));
    rd_.Imp(17, 115, documento_);
    rd_.Imp(17, 150, n_.Data("DATA_EMISSAO"));
    rd_.Imp(19, 5, n_.Texto("ENDERECO_CLIENTE"));
    rd_.Imp(19, 85, n_.Texto("BAIRRO_CLIENTE"));
    rd_.Imp(19, 128, n_.Texto("CEP_CLIENTE"));
    rd_.Imp(19, 150, n_.Data("DATA_SAIDA"));
    rd_.Imp(21, 5, n_.Texto("CIDADE_CLIENTE"));
    rd_.Imp(21, 70, n_.Texto("FONE_CLIENTE"));
    rd_.Imp(21, 98, n_.Texto("UF_CLIENTE"));
    const bool isento = n_.Texto("TIPO_PESSOA") == "F" && n_.Nulo("ID_PROPRIEDADE_RURAL");
    rd_.Imp(21, 120, isento ? std::string("ISENTO") : n_.Texto("INSCRICAO_CLIENTE"));
  }

  void PreencheAsteriscos() {
    const struct {
      int l, c, n;
    } cels[] = {{45, 26, 6},  {45, 60, 6},  {45, 90, 6},  {45, 120, 6}, {45, 148, 6}, {47, 26, 6},  {47, 60, 6},
                {47, 90, 6},  {47, 120, 6}, {47, 148, 6}, {50, 9, 16},  {50, 94, 2},  {50, 103, 8}, {50, 138, 8},
                {52, 9, 16},  {52, 79, 16}, {52, 122, 3}, {52, 138, 9}, {54, 20, 3},  {54, 34, 5},  {54, 130, 7},
                {54, 152, 7}};
    for (const auto& c : cels) rd_.Imp(c.l, c.c, Asteriscos(c.n));
    rd_.ImpF(68, 107, NumeroImpresso(), {print::expandido});
  }

  void Itens() {
    db::Query itens(banco_);
    itens.SQL().SetText(kSqlItens);
    itens.ParamByName("SEQ_NOTA").SetValue(n_.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    itens.Open();
    // 14 item lines from line 28; a later page opens with the carried line
    // on 27 and has 13 item lines below it.
    impressao::Continuacao c;
    c.primeiraLinha = 28, c.capacidade = 14, c.primeiraLinhaSeguinte = 27, c.capacidadeSeguinte = 14;
    impressao::PaginasContinuadas* p = nullptr;
    c.aTransportar = [this, &p](int, double total) {
      rd_.Imp(p->LinhaSeguinte(), 28, "A TRANSPORTAR....    " + Mascara("##,###,##0.00", total));
    };
    c.asteriscos = [this](int) { PreencheAsteriscos(); };
    c.cabecalho = [this](int) { Cabecalho(); };
    // With nothing carried the line stays blank.
    c.deTransporte = [this](int, int linha, double total) {
      if (total > 0) rd_.Imp(linha, 10, "DE TRANSPORTE .....  " + Mascara(kMoeda, total));
    };
    impressao::PaginasContinuadas paginas(&rd_, c);
    p = &paginas;
    ultima_ = 0;
    const auto col = [&](int com, int sem) { return comIpi_ ? com : sem; };
    for (; !itens.Eof(); itens.Next()) {
      const int linha = paginas.ProximaLinha();
      ultima_ = linha;
      const std::string codigo = Campo(itens, "CODIGO_PRODUTO");
      // As TO_CHAR(code, '9999999') gives it: eight characters, the sign's blank first.
      rd_.Imp(linha, 5, codigo.empty() ? std::string() : RetRec(codigo, 8));
      rd_.Imp(linha, col(70, 77), RetRec(Mascara("#,###,###.000", Numero(itens, "PESO")), 12));
      rd_.Imp(linha, col(86, 92), Campo(itens, "CODIGO_SITUACAO_TRIBUTARIA"));
      rd_.Imp(linha, col(92, 97), Copia(Campo(itens, "CODIGO_UNIDADE_MEDIDA"), 1, 3));
      rd_.Imp(linha, col(95, 105), RetRec(Mascara("00#.###", Numero(itens, "QUANTIDADE")), 7));
      rd_.Imp(linha, col(103, 121), RetRec(Mascara(kMoeda, Numero(itens, "VALOR_UNITARIO")), 10));
      rd_.Imp(linha, col(127, 147), RetRec(Mascara(kMoeda, Numero(itens, "VALOR_TOTAL")), 10));
      rd_.Imp(linha, col(142, 159), Mascara("##0.00", Numero(itens, "ICMS")));
      if (comIpi_) {
        rd_.Imp(linha, 148, Mascara("##0.00", Numero(itens, "IPI")));
        rd_.Imp(linha, 154, AlinhaDireita(Mascara("##0.00", Numero(itens, "IPI_VALOR")), 8));
      }
      paginas.Soma(Numero(itens, "VALOR_TOTAL"));
      const auto pecas = Pecas(JuntaLinhas(RemoveAcentosSimbolos(Campo(itens, "DESCRICAO"))), 53, 4);
      for (size_t i = 0; i < pecas.size(); ++i) {
        if (i > 0) ultima_ = paginas.ProximaLinha();
        rd_.Imp(ultima_, 15, pecas[i]);
      }
    }
  }

  void Inferior() {
    // Below a full item area, never over its last line.
    const int corpo = std::max(41, ultima_ + 1);
    const std::string obs = JuntaLinhas(n_.Texto("OBSERVACOES_CORPO"));
    if (Comprimento(obs) <= 120) {
      rd_.Imp(corpo, 9, obs);
    } else {
      rd_.Imp(corpo, 9, Copia(obs, 1, 150));
      rd_.Imp(corpo + 1, 9, Copia(obs, 151, 300));
    }
    const auto moeda = [&](const char* c) { return Mascara(kMoeda, n_.Valor(c)); };
    const bool semIcmsProprio =
        n_.Valor("BASE_ICMS_SUBSTITUICAO") > 0 && RamoAtividadeEmpresa(n_.Valor("CODIGO_EMPRESA")) != "SOAP";
    const int cSubst = comIpi_ ? 116 : 120;
    rd_.Imp(45, 26, semIcmsProprio ? std::string("0,00") : moeda("BASE_ICMS"));
    rd_.Imp(45, 60, semIcmsProprio ? std::string("0,00") : moeda("IMPOSTO_ICMS"));
    rd_.Imp(45, 85, moeda("BASE_ICMS_SUBSTITUICAO"));
    rd_.Imp(45, cSubst, moeda("IMPOSTO_ICMS_SUBSTITUICAO"));
    rd_.Imp(45, 148, moeda("TOTAL_PRODUTOS"));
    rd_.Imp(47, 26, moeda("FRETE"));
    rd_.Imp(47, 60, "0,00");
    rd_.Imp(47, 85, moeda("DESPESAS_ACESSORIAS"));
    rd_.Imp(47, cSubst, moeda("VALOR_TOTAL_IPI"));
    rd_.Imp(47, 148, moeda("VALOR_TOTAL"));
    rd_.Imp(50, 9, n_.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    rd_.Imp(50, 94, n_.Texto("TIPO_FRETE"));
    rd_.ImpF(50, 103, n_.Texto("PLACA_VEICULO"), {print::comp12});
    rd_.Imp(50, 138, n_.Texto("CGC_TRANSPORTADORA"));
    rd_.Imp(52, 9, n_.Texto("ENDERECO_TRANSPORTADORA"));
    rd_.Imp(52, 79, n_.Texto("CIDADE_TRANSPORTADORA"));
    rd_.Imp(52, 122, n_.Texto("UF_TRANSPORTADORA"));
    rd_.Imp(52, 138, n_.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    rd_.Imp(54, 20, n_.Texto("QUANTIDADE_VOLUMES"));
    rd_.Imp(54, 34, n_.Texto("ESPECIE_VOLUMES"));
    rd_.Imp(54, 130, Mascara("###.000", n_.Valor("PESO_BRUTO")));
    rd_.Imp(54, 152, Mascara("###.000", n_.Valor("PESO_LIQUIDO")));
    const bool frete = Fiscal();
    Adicionais(frete ? 62 : 61);
    rd_.ImpF(68, 107, NumeroImpresso(), {print::expandido});
    if (n_.Valor("CODIGO_EMPRESA") == 60) rd_.Imp(69, 115, "Pedido No. - " + n_.Texto("SEQUENCIAL_PEDIDO"));
  }

  // True when the freight service's block took lines 57 to 61.
  bool Fiscal() {
    if (percentualBase_ > 0 && freteNota_) {
      // The freight service: the ICMS the carrier's rate gives on the base.
      const double frete = n_.Valor("FRETE");
      const double base = db::DecimalRound(frete * percentualBase_ / 100, 2);
      const double icms = db::DecimalRound(n_.Valor("ALIQUOTA_FRETE") * base / 100, 2);
      const auto valor = [](double v) { return AlinhaDireita(Mascara("#,###,##0.00", v), 12); };
      rd_.Imp(57, 10, "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)");
      rd_.Imp(58, 10, "VALOR DA PRESTACAO R$        " + valor(frete));
      rd_.Imp(59, 10, "BASE DE CALCULO    R$        " + valor(base));
      rd_.Imp(60, 10, "ICMS A SER RETIDO  R$        " + valor(icms));
      rd_.Imp(61, 10, "RESPONSAVEL PELO ICMS - ZEMBRA EXPORT. DE ALIM. E LOGISTICA LTDA.");
      return true;
    }
    rd_.Imp(57, 10, "Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota");
    int linha = 58;
    for (db::Query& t = n_.Tributacao(); !t.Eof(); t.Next(), ++linha) {
      rd_.Imp(linha, 10, AlinhaDireita(Campo(t, "CODIGO_NATUREZA_OPERACAO"), 7));
      rd_.Imp(linha, 19, AlinhaDireita(Mascara("#,###,##0.00", Numero(t, "BASE_CALCULO")), 12));
      rd_.Imp(linha, 32, AlinhaEsquerda(Campo(t, "OBSERVACAO"), 22));
      rd_.Imp(linha, 57, AlinhaDireita(Mascara("#,###,##0.00", Numero(t, "IMPOSTO_DEBITADO")), 12));
      rd_.Imp(linha, 74, Mascara("##0.00", Numero(t, "ALIQUOTA")));
    }
    return false;
  }

  // From line 61, or below the freight block's last line, never over it.
  void Adicionais(int primeira) {
    int linha = primeira;
    if (!n_.Nulo("OBSERVACOES_ADICIONAIS")) {
      const auto pecas = Pecas(JuntaLinhas(n_.Texto("OBSERVACOES_ADICIONAIS")), 80, 4);
      for (size_t i = 0; i < pecas.size(); ++i) rd_.Imp(primeira + static_cast<int>(i), 1, pecas[i]);
      if (!pecas.empty()) linha = primeira + static_cast<int>(pecas.size()) - 1;
    } else if (primeira > 61) {
      linha = 61;
    }
    db::Query b(banco_);
    b.SQL().SetText(kSqlBaseIcms);
    b.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(n_.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    b.Open();
    if (!b.IsEmpty()) rd_.Imp(++linha, 10, "BASE ICMS(R$ " + Mascara("##,###,##0.00", Numero(b, "BASE_CALCULO")) + ")");
    b.Close();
    rd_.Imp(++linha, 10, "FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO.");
  }

  NotaAvulsa& n_;
  print::ImpressoraMatricial& rd_;
  double numero_;
  db::Database* banco_ = nullptr;
  double tipoNota_ = 0, percentualBase_ = 0;
  bool comIpi_ = false, freteNota_ = false;
  std::string documento_;
  int ultima_ = 0;
};

}  // namespace

void ImprimeNotaAvulsaOstreva(void* dono, void* impressora) {
  print::ImpressoraMatricial& rd = *static_cast<print::ImpressoraMatricial*>(impressora);
  db::Database& banco = DataModule_Library->Database1;
  TF_Nota_Avulsa* tela = TelaNotaAvulsaDoDono(dono);
  // Nothing is read before the clerk confirms the screen's print dialog.
  if (tela && tela->PrintDialog1) {
    if (!tela->PrintDialog1->Execute()) return;
    impressao::AplicaDialogoImpressao(*tela->PrintDialog1, rd);
  }
  impressao::Execucao e;
  // The layout sets no page of its own: the stand-alone screen's printer
  // carries its form's page; any other printer keeps the one it has.
  e.pagina = tela ? impressao::Pagina{72, 170, print::TamanhoLPP::Seis, print::FonteTamanho::S20cpp}
                  : impressao::Pagina{rd.TamanhoQteLinhas, rd.TamanhoQteColunas, rd.TamanhoQteLPP,
                                      rd.FonteTamanhoPadrao};
  e.pagina.preview = true;
  e.setup = false;
  const db::Value controle = LeConfiguracao("controla_formulario");
  const bool sorteia = !controle.IsNull() && controle.AsFloat() == 0;
  impressao::Numeracao numeracao(banco, kMarca);
  if (sorteia) e.numeracao = &numeracao;
  const nota_avulsa::Consultas consultas = Consultas();
  db::Query q(&banco);
  q.SQL().SetText(SqlNota());
  q.Open();
  impressao::Executa(rd, banco, q, e, [&]() -> impressao::Gravacao {
    NotaAvulsa n(rd, q, consultas);
    const bool reimpressao = n.Reimpressao();
    const double empresa = n.Valor("CODIGO_EMPRESA");
    const double numero = !reimpressao && sorteia ? numeracao.Proximo(empresa) : n.Numero();
    Composicao(n, numero).Compoe();
    if (reimpressao) return {};
    const double chave = q.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat();
    return [chave, numero, empresa](db::Connection& c) {
      c.ExecuteWith("UPDATE TALVO_MAT.NOTA_SAIDA SET NOTA_SAIDA = :nota WHERE SEQUENCIAL_NOTA_SAIDA = :chave",
                    {{"nota", numero}, {"chave", chave}});
      nota_avulsa::GravaNotaImpressa(c, chave, numero, empresa);
    };
  });
  q.Close();
}

void RegistraLayoutNotaAvulsaOstreva() {
  RegistraLayoutImpressao("ImprimeNotaAvulsaOstreva", TipoImpressao::NotaAvulsa,
                          LayoutImpressao2(&ImprimeNotaAvulsaOstreva));
}
