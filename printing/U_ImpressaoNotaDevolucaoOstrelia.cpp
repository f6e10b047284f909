#include "printing/U_ImpressaoNotaDevolucaoOstrelia.h"

#include <string>
#include <vector>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_TALVO_Checks.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "printing/PaginasContinuadas.h"
#include "printing/U_ImpressaoNotaDevolucao.h"
#include "printing/U_ImpressaoNotaSaida.h"
#include "printing/CamposConsulta.h"

using namespace nota_saida;
using nota_devolucao::NotaDevolucao;

namespace {

constexpr const char* kMarca = "/*PRG#7595*/";
constexpr const char* kMoeda = "###,###,##0.00";
constexpr int kPrimeiraLinha = 19;  // first item line of every page
constexpr int kLinhas = 17;         // item lines of a page, the "DE TRANSPORTE" line included

// One row of the item query: a returned product or a discount of a returned invoice.
struct Linha {
  bool produto = true;
  std::string codigo, descricao, situacao, unidade;
  double peso = 0, quantidade = 0, unitario = 0, total = 0, aliquota = 0, desconto = 0;
  bool semAliquota = false;  // no ICMS-group row for the client's region: the rate stays empty
};

using impressao::Campo;
using impressao::Numero;

std::vector<Linha> Linhas(NotaDevolucao& n) {
  std::vector<Linha> linhas;
  for (db::Query& i = n.Itens(); !i.Eof(); i.Next()) {
    Linha l;
    l.codigo = Campo(i, "CODIGO_PRODUTO");
    l.produto = !l.codigo.empty();
    l.descricao = l.produto ? Campo(i, "DESCRICAO_PRODUTO") : nota_devolucao::RotuloDesconto(i);
    l.situacao = Campo(i, "CODIGO_SITUACAO_TRIBUTARIA");
    l.unidade = Campo(i, "CODIGO_UNIDADE_MEDIDA");
    l.peso = Numero(i, "PESO");
    l.quantidade = Numero(i, "QUANTIDADE");
    l.unitario = Numero(i, "VALOR_UNITARIO");
    l.total = l.produto ? Numero(i, "VALOR_TOTAL_PRODUTO") : 0;
    l.aliquota = Numero(i, "ALIQUOTA_ICMS");
    l.semAliquota = i.FieldByName("ALIQUOTA_ICMS").IsNull();
    l.desconto = Numero(i, "VALOR_DESCONTO");
    linhas.push_back(l);
  }
  return linhas;
}

// "." stays "."; a firm's number in the company mask and a person's in the
// person mask, whatever separators it was stored with; a number without any
// digit, or of another kind, as stored.
std::string DocumentoTransportadora(std::string cgc, const std::string& tipo) {
  if (cgc == "." || SomenteNumeros(cgc).empty()) return cgc;
  if (tipo == "J") return FormataCnpj(cgc);
  if (tipo == "F") return FormataCpf(cgc);
  return cgc;
}

// Composes one return; without a printer it only counts the pages it takes.
class Composicao {
 public:
  Composicao(NotaDevolucao& n, print::ImpressoraMatricial* rd, int paginas) : n_(n), rd_(rd), paginas_(paginas) {}

  int Compoe(const std::vector<Linha>& linhas, const std::string& tipoTransportadora) {
    impressao::Continuacao c;
    c.primeiraLinha = kPrimeiraLinha, c.capacidade = kLinhas;
    c.primeiraLinhaSeguinte = kPrimeiraLinha, c.capacidadeSeguinte = kLinhas;
    // The carry-over line takes a line of the area only once there is a total to carry.
    c.linhaDeTransporte = false;
    c.aTransportar = [this](int, double total) {
      Imp(36, 28, "A TRANSPORTAR....    " + Mascara("##,###,##0.00", total));
    };
    c.asteriscos = [this](int pagina) { Continuada(pagina); };
    c.cabecalho = [this](int pagina) { Cabecalho(pagina); };
    impressao::PaginasContinuadas paginas(rd_, c);
    Cabecalho(1);
    bool pendente = false;
    const auto proxima = [&] {
      const int antes = paginas.Pagina();
      const int linha = paginas.ProximaLinha();
      if (paginas.Pagina() != antes) pendente = true;
      return linha;
    };
    for (const Linha& l : linhas) {
      int linha = proxima();
      // A carry of nothing waits for the first row after a value.
      while (pendente && paginas.Total() > 0) {
        pendente = false;
        Imp(linha, 10, "DE TRANSPORTE .....  " + Mascara("###,##0.00", paginas.Total()));
        linha = proxima();
      }
      Item(linha, l);
      paginas.Soma(l.total);
    }
    Fechamento(paginas.Paginas(), tipoTransportadora);
    return paginas.Paginas();
  }

 private:
  void Imp(int l, int c, const std::string& t) {
    if (rd_) rd_->Imp(l, c, t);
  }
  void ImpF(int l, int c, const std::string& t, print::TipoFonte fonte) {
    if (rd_) rd_->ImpF(l, c, t, {fonte});
  }
  std::string Folha(int pagina) const {
    return "Folha " + db::FormatFloat("00", pagina) + " / " + db::FormatFloat("00", paginas_);
  }

  void Cabecalho(int pagina) {
    Imp(3, 119, "XX");
    ImpF(3, 144, n_.NumeroImpresso(), print::expandido);
    ImpF(8, 1, n_.DescricaoNatureza(), print::comp17);
    Imp(8, 56, n_.Texto("CODIGO_NATUREZA_OPERACAO"));
    Imp(11, 1, n_.Texto("RAZAO_SOCIAL_CLIENTE"));
    Imp(11, 104, n_.DocumentoCliente());
    // A continued page has its emission date two columns further right.
    Imp(11, pagina == 1 ? 146 : 148, n_.Data("DATA_EMISSAO"));
    Imp(13, 1, n_.Texto("ENDERECO_CLIENTE"));
    Imp(13, 80, n_.Texto("BAIRRO_CLIENTE"));
    Imp(13, 124, n_.Texto("CEP_CLIENTE"));
    Imp(13, 146, n_.Data("DATA_ENTRADA"));
    Imp(15, 1, n_.Texto("CIDADE_CLIENTE"));
    Imp(15, 66, n_.Texto("FONE_CLIENTE"));
    Imp(15, 97, n_.Texto("UF_CLIENTE"));
    Imp(15, 106, n_.Texto("INSCRICAO_ESTADUAL_CLIENTE"));
  }

  // A product in "KG" shows its quantity behind the description and its
  // weight in the quantity column; another unit its quantity there, when not 0.
  void Item(int linha, const Linha& l) {
    if (!l.produto) {
      Imp(linha, 14, Copia(l.descricao, 1, 40));
      if (l.desconto > 0) Imp(linha, 126, RetRec(Mascara("#,0.00;0", l.desconto), 10));
      return;
    }
    const bool kg = l.unidade == "KG";
    double codigo = 0;
    Imp(linha, 2, RetRec(db::TryStrToFloat(l.codigo, codigo) ? Mascara("#######", codigo) : l.codigo, 7));
    Imp(linha, 14, Copia(l.descricao, 1, 40) + (kg ? " - " + Mascara("00#.###", l.quantidade) : ""));
    Imp(linha, 55, RetRec(Mascara("#,###,###.000", l.peso), 12));
    Imp(linha, 77, l.situacao);
    Imp(linha, 85, Copia(l.unidade, 1, 3));
    if (kg)
      Imp(linha, 91, RetRec(Mascara("#,###,###.000", l.peso), 12));
    else if (l.quantidade != 0)
      Imp(linha, 94, RetRec(Mascara("00#.###", l.quantidade), 7));
    Imp(linha, 106, RetRec(Mascara(kMoeda, l.unitario), 10));
    Imp(linha, 126, RetRec(Mascara(kMoeda, l.total), 10));
    if (!l.semAliquota) Imp(linha, 140, Mascara("#0.0", l.aliquota));
  }

  // The client, the invoice total and the number: on every page.
  void Rodape() {
    Imp(63, 40, Copia("Cliente: " + n_.Texto("RAZAO_SOCIAL_CLIENTE"), 1, 60));
    Imp(63, 105, "Valor Total: " + Mascara(kMoeda, n_.Valor("VALOR_TOTAL")));
    ImpF(63, 144, n_.NumeroImpresso(), print::expandido);
  }

  // A page that continues: the authorisation, the boxes filled with
  // asterisks, its page line and the foot line.
  void Continuada(int pagina) {
    Imp(39, 12, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
    for (int l : {42, 44})
      for (int c : {12, 44, 80, 110, 138}) Imp(l, c, "******");
    Imp(47, 2, "****************");
    Imp(47, 94, "**");
    Imp(47, 102, "********");
    Imp(47, 128, "********");
    Imp(49, 2, "****************");
    Imp(49, 82, "****************");
    Imp(49, 120, "***");
    Imp(49, 128, "*********");
    Imp(51, 5, "***");
    Imp(51, 20, "*****");
    Imp(51, 116, "*******");
    Imp(51, 142, "*******");
    Imp(59, 2, Folha(pagina) + " - Continua...");
    Rodape();
  }

  void Fechamento(int pagina, const std::string& tipoTransportadora) {
    const std::vector<std::string> observacao = Pecas(JuntaLinhas(n_.Texto("OBSERVACOES")), 152, 3);
    for (size_t k = 0; k < observacao.size(); ++k) Imp(37 + static_cast<int>(k), 1, observacao[k]);
    const auto moeda = [&](const char* coluna) { return Mascara(kMoeda, n_.Valor(coluna)); };
    Imp(42, 12, moeda("BASE_ICMS"));
    Imp(42, 44, moeda("IMPOSTO_ICMS"));
    Imp(42, 80, "0,00");
    Imp(42, 110, "0,00");
    Imp(42, 138, moeda("TOTAL_PRODUTOS"));
    Imp(44, 12, moeda("FRETE"));
    Imp(44, 44, "0,00");
    Imp(44, 80, moeda("DESPESAS_ACESSORIAS"));
    Imp(44, 110, moeda("VALOR_TOTAL_IPI"));
    Imp(44, 138, moeda("VALOR_TOTAL"));
    Imp(47, 1, n_.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    Imp(47, 94, n_.Texto("TIPO_FRETE"));
    ImpF(47, 102, n_.Texto("PLACA_VEICULO"), print::comp12);
    Imp(47, 128, DocumentoTransportadora(n_.Texto("CGC_TRANSPORTADORA"), tipoTransportadora));
    Imp(49, 1, n_.Texto("ENDERECO_TRANSPORTADORA"));
    Imp(49, 82, n_.Texto("CIDADE_TRANSPORTADORA"));
    Imp(49, 120, n_.Texto("UF_TRANSPORTADORA"));
    Imp(49, 128, n_.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    Imp(51, 5, n_.Nulo("QUANTIDADE_VOLUMES") ? "" : db::FormatFloat("0.##########", n_.Valor("QUANTIDADE_VOLUMES")));
    Imp(51, 20, n_.Texto("ESPECIE_VOLUMES"));
    Imp(51, 116, Mascara("###.00", n_.Valor("PESO_BRUTO")));
    Imp(51, 142, Mascara("###.00", n_.Valor("PESO_LIQUIDO")));
    if (paginas_ > 1) Imp(59, 2, Folha(pagina));
    if (rd_) {
      // The heading on line 54 and up to four returned invoices under it.
      db::Query& r = n_.Referenciadas();
      if (!r.Eof()) Imp(54, 23, "ENTRADA DEVOLUCAO REFERENTE A:");
      for (int linha = 55; linha < 59 && !r.Eof(); ++linha, r.Next())
        Imp(linha, 23, "NOTA FISCAL Nro. " + Campo(r, "NOTA_SAIDA") + " EMITIDA EM: " +
                           (r.FieldByName("DATA_EMISSAO").IsNull()
                                ? std::string()
                                : db::FormatDateTime("dd/mm/yyyy", r.FieldByName("DATA_EMISSAO").AsDateTime())));
    }
    Rodape();
  }

  NotaDevolucao& n_;
  print::ImpressoraMatricial* rd_;
  int paginas_;
};

void Compoe(NotaDevolucao& n) {
  const std::vector<Linha> linhas = Linhas(n);
  const std::string tipo = n.Texto("TIPO_PESSOA_TRANSP");
  // The page total is what the same composition takes.
  const int paginas = Composicao(n, nullptr, 1).Compoe(linhas, tipo);
  Composicao(n, &n.rd, paginas).Compoe(linhas, tipo);
}

}  // namespace

void ImprimeNotaDevolucaoOstrelia(void* dono, void* impressora) {
  static const nota_devolucao::Layout l = [] {
    nota_devolucao::Layout l;
    l.pagina = {66, 96, print::TamanhoLPP::Seis, print::FonteTamanho::S20cpp};
    l.consultas.marcaPrograma = kMarca;
    l.consultas.substituicao = false;
    l.consultas.horaEntrada = false;
    l.consultas.tipoPessoaTransportadora = true;
    l.consultas.observacaoDevolucao = true;
    l.confirma = true;
    l.setup = false;
    // The entry invoice's situation keeps a return from being written back.
    l.guarda = nota_devolucao::Guarda::Entrada;
    l.compoe = Compoe;
    return l;
  }();
  nota_devolucao::Imprime(dono, impressora, l);
}

void RegistraLayoutNotaDevolucaoOstrelia() {
  RegistraLayoutImpressao("ImprimeNotaDevolucaoOstrelia", TipoImpressao::NotaDevolucao, ImprimeNotaDevolucaoOstrelia);
}
