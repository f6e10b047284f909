// The Ostrelia form on the kit's pager: an item line, each piece of its
// description and each line of the body note take a line of the item area,
// 17 on the first page and 16 under the "DE TRANSPORTE" line of a later one.
#include "printing/U_ImpressaoNotaAvulsaOstrelia.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO_Checks.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "printing/ExecucaoImpressao.h"
#include "printing/PaginasContinuadas.h"
#include "printing/TelaNotaAvulsa.h"
#include "printing/U_ImpressaoNotaAvulsa.h"
#include "printing/U_ImpressaoNotaSaida.h"

using namespace nota_saida;
using nota_avulsa::NotaAvulsa;

namespace {

constexpr const char* kMoeda = "###,###,##0.00";

using nota_avulsa::Substitui;

// The family's header query with the carrier's kind of entity.
std::string SqlNotaOstrelia(const nota_avulsa::Consultas& c) {
  std::string sql = nota_avulsa::SqlNota(c);
  sql = Substitui(sql, "  FROM TALVO_MAT.NOTA_SAIDA N", ", ET.TIPO_ENTIDADE TIPO_PESSOA_TRANSP  FROM TALVO_MAT.NOTA_SAIDA N");
  return Substitui(sql, "  LEFT JOIN TALVO_PEC.PROPRIEDADE_RURAL PRP",
                   "  LEFT JOIN TALVO_VEN.ENTIDADE ET ON ET.ID_ENTIDADE = T.ID_ENTIDADE"
                   "  LEFT JOIN TALVO_PEC.PROPRIEDADE_RURAL PRP");
}

std::string Campo(db::Query& q, const char* c) {
  const db::Field& f = q.FieldByName(c);
  return f.IsNull() ? std::string() : f.AsString();
}
double Numero(db::Query& q, const char* c) {
  const db::Field& f = q.FieldByName(c);
  return f.IsNull() ? 0.0 : f.AsFloat();
}

// The lines of a body-note piece: split at each carriage return, line feeds
// dropped; a piece ending in a carriage return adds no empty line.
std::vector<std::string> LinhasDaPeca(const std::string& peca) {
  std::vector<std::string> linhas(1);
  for (char ch : peca) {
    if (ch == '\r') linhas.emplace_back();
    else if (ch != '\n') linhas.back() += ch;
  }
  if (linhas.size() > 1 && linhas.back().empty()) linhas.pop_back();
  return linhas;
}

class Composicao {
 public:
  explicit Composicao(NotaAvulsa& n) : n_(n), rd_(n.rd) {}

  void Compoe() {
    Cabecalho();
    impressao::Continuacao c;
    c.primeiraLinha = 19, c.capacidade = 17;
    c.primeiraLinhaSeguinte = 19, c.capacidadeSeguinte = 17;
    c.aTransportar = [&](int, double total) {
      rd_.Imp(36, 28, "A TRANSPORTAR....    " + Mascara("##,###,##0.00", total));
    };
    c.asteriscos = [&](int) {
      Asteriscos();
      Rodape();
    };
    c.cabecalho = [&](int) { Cabecalho(); };
    // With nothing carried the line stays blank.
    c.deTransporte = [&](int, int linha, double total) {
      if (total > 0) rd_.Imp(linha, 10, "DE TRANSPORTE .....  " + Mascara(kMoeda, total));
    };
    impressao::PaginasContinuadas paginas(&rd_, c);
    for (db::Query& itens = n_.Itens(); !itens.Eof(); itens.Next()) {
      const int linha = paginas.ProximaLinha();
      Item(itens, linha);
      paginas.Soma(Numero(itens, "VALOR_TOTAL"));
      const auto pecas = Pecas(JuntaLinhas(RemoveAcentosSimbolos(Campo(itens, "DESCRICAO"))), 40, 5);
      for (size_t i = 0; i < pecas.size(); ++i) rd_.Imp(i == 0 ? linha : paginas.ProximaLinha(), 14, pecas[i]);
    }
    // The body note after the lines, in pieces of 130, each line by line as typed.
    for (const std::string& peca : Pecas(n_.Texto("OBSERVACOES_CORPO"), 130, 3)) {
      const auto linhas = LinhasDaPeca(peca);
      for (const std::string& l : linhas) {
        const int linha = paginas.ProximaLinha();
        if (!l.empty()) rd_.Imp(linha, 1, l);
      }
    }
    Inferior();
    Rodape();
  }

 private:
  void Cabecalho() {
    rd_.ImpF(3, 103, "XX", {print::comp12});
    rd_.ImpF(3, 144, n_.NumeroImpresso(), {print::comp12});
    rd_.Imp(8, 1, n_.DescricaoNatureza());
    rd_.Imp(8, 56, n_.CodigoNatureza());
    rd_.Imp(11, 1, n_.Texto("NOME_CLIENTE"));
    rd_.Imp(11, 104, n_.Documento());
    rd_.Imp(11, 146, n_.Data("DATA_EMISSAO"));
    rd_.Imp(13, 1, n_.Texto("ENDERECO_CLIENTE"));
    rd_.Imp(13, 80, n_.Texto("BAIRRO_CLIENTE"));
    rd_.Imp(13, 124, n_.Texto("CEP_CLIENTE"));
    rd_.Imp(13, 146, n_.Data("DATA_SAIDA"));
    rd_.Imp(15, 1, n_.Texto("CIDADE_CLIENTE"));
    rd_.Imp(15, 66, n_.Texto("FONE_CLIENTE"));
    rd_.Imp(15, 97, n_.Texto("UF_CLIENTE"));
    rd_.Imp(15, 106, n_.Inscricao());
  }

  // A line in "KG" prints its quantity at 58 and its weight in the quantity
  // column; another unit its quantity there, when not 0.
  void Item(db::Query& i, int l) {
    rd_.Imp(l, 2, RetRec(Campo(i, "CODIGO_PRODUTO"), 7));
    const double quantidade = Numero(i, "QUANTIDADE");
    if (Campo(i, "CODIGO_UNIDADE_MEDIDA") == "KG") {
      rd_.Imp(l, 58, RetRec(Mascara("00#.###", quantidade), 7));
      rd_.Imp(l, 91, RetRec(Mascara("#,###,###.000", Numero(i, "PESO")), 12));
    } else if (quantidade != 0) {
      rd_.Imp(l, 94, RetRec(Mascara("00#.###", quantidade), 7));
    }
    rd_.Imp(l, 70, Copia(Campo(i, "CODIGO_CLASSIFICACAO"), 1, 4));
    rd_.Imp(l, 77, Campo(i, "CODIGO_SITUACAO_TRIBUTARIA"));
    rd_.Imp(l, 85, Copia(Campo(i, "CODIGO_UNIDADE_MEDIDA"), 1, 3));
    rd_.Imp(l, 106, RetRec(Mascara("###,###,##0.0000", Numero(i, "VALOR_UNITARIO")), 10));
    rd_.Imp(l, 126, RetRec(Mascara(kMoeda, Numero(i, "VALOR_TOTAL")), 10));
    rd_.Imp(l, 140, Mascara("#0.0", Numero(i, "ICMS")));
    rd_.Imp(l, 146, Mascara("#0.0", Numero(i, "IPI")));
    rd_.Imp(l, 150, RetRec(Mascara(kMoeda, Numero(i, "IPI_VALOR")), 8));
  }

  void Asteriscos() {
    for (int l : {42, 44})
      for (int c : {12, 44, 80, 110, 138}) rd_.Imp(l, c, "******");
    rd_.Imp(47, 2, "****************");
    rd_.Imp(47, 94, "**");
    for (int c : {102, 128}) rd_.Imp(47, c, "********");
    for (int c : {2, 82}) rd_.Imp(49, c, "****************");
    rd_.Imp(49, 120, "***");
    rd_.Imp(49, 128, "*********");
    rd_.Imp(51, 5, "***");
    rd_.Imp(51, 20, "*****");
    for (int c : {116, 142}) rd_.Imp(51, c, "*******");
  }

  // "." stays "."; a firm's number with the company mask, a person's with the
  // person mask, any other kind as stored.
  std::string DocumentoTransportadora() const {
    std::string cgc = n_.Texto("CGC_TRANSPORTADORA");
    if (cgc == ".") return cgc;
    const std::string tipo = n_.Texto("TIPO_PESSOA_TRANSP");
    if (tipo == "J") return FormataCnpj(cgc);
    if (tipo == "F") return FormataCpf(cgc);
    return cgc;
  }

  void Inferior() {
    int linha = 37;
    for (const std::string& nota : n_.ObservacoesIcms())
      for (const std::string& p : Pecas(JuntaLinhas(nota), 152, 3)) rd_.Imp(linha++, 1, p);
    const auto moeda = [&](const char* c) { return Mascara(kMoeda, n_.Valor(c)); };
    rd_.Imp(42, 12, moeda("BASE_ICMS"));
    rd_.Imp(42, 44, moeda("IMPOSTO_ICMS"));
    rd_.Imp(42, 80, "0,00");
    rd_.Imp(42, 110, "0,00");
    rd_.Imp(42, 138, moeda("TOTAL_PRODUTOS"));
    rd_.Imp(44, 12, moeda("FRETE"));
    rd_.Imp(44, 44, "0,00");
    rd_.Imp(44, 80, moeda("DESPESAS_ACESSORIAS"));
    rd_.Imp(44, 110, moeda("VALOR_TOTAL_IPI"));
    rd_.Imp(44, 138, moeda("VALOR_TOTAL"));
    rd_.Imp(47, 1, n_.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    rd_.Imp(47, 94, n_.Texto("TIPO_FRETE"));
    rd_.ImpF(47, 102, n_.Texto("PLACA_VEICULO"), {print::comp12});
    rd_.Imp(47, 128, DocumentoTransportadora());
    rd_.Imp(49, 1, n_.Texto("ENDERECO_TRANSPORTADORA"));
    rd_.Imp(49, 82, n_.Texto("CIDADE_TRANSPORTADORA"));
    rd_.Imp(49, 120, n_.Texto("UF_TRANSPORTADORA"));
    rd_.Imp(49, 128, n_.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    rd_.Imp(51, 5, n_.Texto("QUANTIDADE_VOLUMES"));
    rd_.Imp(51, 20, n_.Texto("ESPECIE_VOLUMES"));
    rd_.Imp(51, 116, Mascara("###.000", n_.Valor("PESO_BRUTO")));
    rd_.Imp(51, 142, Mascara("###.000", n_.Valor("PESO_LIQUIDO")));
    // The ICMS breakdown under its heading; the additional notes below it.
    linha = 54;
    db::Query& t = n_.Tributacao();
    if (!t.Eof()) rd_.Imp(54, 2, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
    for (; !t.Eof(); t.Next()) {
      ++linha;
      rd_.Imp(linha, 2, AlinhaDireita(Campo(t, "CODIGO_NATUREZA_OPERACAO"), 7));
      rd_.Imp(linha, 11, AlinhaDireita(Mascara("#,###,##0.00", Numero(t, "BASE_CALCULO")), 12));
      rd_.Imp(linha, 24, AlinhaEsquerda(Campo(t, "OBSERVACAO"), 22));
      rd_.Imp(linha, 49, AlinhaDireita(Mascara("#,###,##0.00", Numero(t, "IMPOSTO_DEBITADO")), 12));
      rd_.Imp(linha, 66, Mascara("##0.00", Numero(t, "ALIQUOTA")));
    }
    if (linha != 54) ++linha;
    if (!n_.Nulo("OBSERVACOES_ADICIONAIS")) {
      const std::string texto = JuntaLinhas(RemoveAcentosSimbolos(n_.Texto("OBSERVACOES_ADICIONAIS")));
      if (Comprimento(texto) > 78) {
        // Four pieces of 79, a fifth only while it stays above the classification lines.
        const auto pecas = Pecas(texto, 79, 5);
        for (size_t i = 0; i < pecas.size(); ++i) {
          if (i == 4 && linha >= 59) break;
          if (i > 0) ++linha;
          rd_.Imp(linha, 1, pecas[i]);
        }
      } else {
        rd_.Imp(linha, 1, texto);
      }
    }
    const auto pares = n_.Ncm();
    for (size_t i = 0; i < pares.size() && i < 8; ++i) {
      static constexpr int kColunas[] = {1, 18, 34, 50};
      rd_.Imp(i < 4 ? 59 : 60, kColunas[i % 4], pares[i]);
    }
  }

  // On every page.
  void Rodape() {
    rd_.Imp(63, 40, Copia(n_.Texto("NOME_CLIENTE"), 1, 60));
    rd_.Imp(63, 105, "Valor Total: " + Mascara(kMoeda, n_.Valor("VALOR_TOTAL")));
    rd_.ImpF(63, 144, n_.NumeroImpresso(), {print::expandido});
  }

  NotaAvulsa& n_;
  print::ImpressoraMatricial& rd_;
};

}  // namespace

void ImprimeNotaAvulsaOstrelia(void* dono, void* impressora) {
  print::ImpressoraMatricial& rd = *static_cast<print::ImpressoraMatricial*>(impressora);
  db::Database& banco = DataModule_Library->Database1;
  TF_Nota_Avulsa* tela = TelaNotaAvulsaDoDono(dono);
  static const nota_avulsa::Consultas consultas = [] {
    nota_avulsa::Consultas c;
    c.unidadeDaLinha = true;
    return c;
  }();
  // Nothing is read before the clerk confirms the screen's print dialog; an
  // owner that is not the screen prints without it.
  if (tela && tela->PrintDialog1) {
    if (!tela->PrintDialog1->Execute()) return;
    impressao::AplicaDialogoImpressao(*tela->PrintDialog1, rd);
  }
  impressao::Execucao e;
  e.pagina = {66, 160, print::TamanhoLPP::Seis, print::FonteTamanho::S20cpp};
  db::Query q(&banco);
  q.SQL().SetText(SqlNotaOstrelia(consultas));
  q.Open();
  impressao::Executa(rd, banco, q, e, [&]() -> impressao::Gravacao {
    NotaAvulsa n(rd, q, consultas);
    Composicao(n).Compoe();
    if (n.Reimpressao()) return {};
    const double chave = n.Valor("SEQUENCIAL_NOTA_SAIDA");
    const double numero = n.Numero();
    const double empresa = n.Valor("CODIGO_EMPRESA");
    return [chave, numero, empresa](db::Connection& c) { nota_avulsa::GravaNotaImpressa(c, chave, numero, empresa); };
  });
  q.Close();
}

void RegistraLayoutsNotaAvulsaOstrelia() {
  RegistraLayoutImpressao("ImprimeNotaAvulsaOstrelia", TipoImpressao::NotaAvulsa,
                          LayoutImpressao2(&ImprimeNotaAvulsaOstrelia));
}
