/*
 * Prints return invoices on three variants of one pre-printed form, over as many pages as the rows
 * need. Each entry point picks a table of print positions and passes it to Imprime, which sets up
 * the run's layout with a callback that composes one return. The callback gathers the item rows
 * once and sends them twice through Composicao: without a printer to learn the page count, then to
 * the printer with that count for the page lines. Both passes share the same page-break code, and
 * a break decided elsewhere would make the printed count wrong. Header and totals come from the
 * main query's current row, which must not move while a return is composed.
 */
#include "printing/U_ImpressaoNotaDevolucaoAbrenta.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/LayoutsImpressao.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "printing/ExecucaoImpressao.h"
#include "printing/U_ImpressaoNotaDevolucao.h"
#include "printing/U_ImpressaoNotaSaida.h"
#include "foundation/U_Utilitarios.h"
#include "printing/CamposConsulta.h"

using namespace nota_saida;
using nota_devolucao::NotaDevolucao;

namespace {

constexpr const char* kMoeda = "###,###,##0.00";

// A printer line and column. Column 0 means the form has no such field: Imp and ImpF skip it.
struct Pos {
  int l = 0, c = 0;
};

// What sets the three forms apart; everything else is the Abrenta form's.
struct Forma {
  int colunas = 96;
  Pos xx, natureza, codigoNatureza, nome, documento, emissao, endereco, bairro, cep, entrada, cidade, fone, uf,
      inscricao;
  int naturezaColuna = 2;
  int primeiraLinha = 19, linhaAposQuebra = 20;  // the line before the first row of a page
  // These nine have no default value. A new form must start from FormaAbrenta, which sets them
  // all, or set each one itself before it is used.
  int cCodigo, cDescricao, cPeso, cSituacao, cUnidade, cQuantidade, cUnitario, cTotal, cAliquota;
  const char* mascaraAliquota = "#0.0";
  bool ipi = false;  // the rate at 142 and the value at 150
  int lAutorizacao = 36, lImpostos = 39, lTotais = 41;
  int lTransp1 = 44, cTransp1[4] = {2, 98, 102, 128};
  int lTransp2 = 46, cTransp2[4] = {2, 82, 120, 128};
  // The cFillVolume columns take the asterisks of a page that continues; cVolumes and cEspecie
  // take the real values on the last page. The two sets are independent, so a box that moves on
  // the paper needs both changed.
  int lVolume = 48, cFillVolume[4] = {12, 20, 116, 142}, cVolumes = 12, cEspecie = 20;
  bool pesos = true;
  Pos marca, folha, rodape;
};

// The base table: the other two forms copy it and override what differs, so a change here reaches
// them wherever they don't set the field again.
Forma FormaAbrenta() {
  Forma f;
  f.xx = {4, 123};
  f.natureza = {9, 2}, f.codigoNatureza = {9, 49};
  f.nome = {12, 2}, f.documento = {12, 104}, f.emissao = {12, 148};
  f.endereco = {14, 4}, f.bairro = {14, 90}, f.cep = {14, 124}, f.entrada = {14, 148};
  f.cidade = {16, 4}, f.fone = {16, 66}, f.uf = {16, 95}, f.inscricao = {16, 106};
  f.cCodigo = 2, f.cDescricao = 12, f.cPeso = 55, f.cSituacao = 75, f.cUnidade = 81, f.cQuantidade = 87,
  f.cUnitario = 100, f.cTotal = 120, f.cAliquota = 136;
  f.marca = {48, 50}, f.folha = {56, 2}, f.rodape = {62, 144};
  return f;
}

// The district, postal code, entry date, phone and state registration keep the base positions. The
// weight column is set to 0, which drops it from the rows, and the tax rate moves to 135 to stand
// before the IPI rate at 142.
Forma FormaAbrentaQuimica() {
  Forma f = FormaAbrenta();
  f.xx = {4, 108};
  f.natureza = {9, 5}, f.codigoNatureza = {9, 50};
  f.nome = {12, 5}, f.documento = {12, 105}, f.emissao = {12, 148};
  f.endereco = {14, 5};
  f.cidade = {16, 5}, f.uf = {16, 96};
  f.linhaAposQuebra = 19;
  f.cCodigo = 6, f.cDescricao = 22, f.cPeso = 0, f.cSituacao = 67, f.cUnidade = 75, f.cQuantidade = 82,
  f.cUnitario = 97, f.cTotal = 112, f.cAliquota = 135;
  f.mascaraAliquota = "#0";
  f.ipi = true;
  f.lAutorizacao = 37;
  f.cTransp1[0] = 4, f.cTransp1[1] = 100, f.cTransp1[2] = 104, f.cTransp1[3] = 128;
  f.cTransp2[0] = 4, f.cTransp2[1] = 84, f.cTransp2[2] = 122, f.cTransp2[3] = 128;
  f.cFillVolume[0] = 12, f.cFillVolume[1] = 22, f.cFillVolume[2] = 118, f.cFillVolume[3] = 144;
  f.cEspecie = 21;
  f.pesos = false;
  f.marca = {48, 52}, f.folha = {56, 3}, f.rodape = {62, 142};
  return f;
}

// Against the base form, the customer block and the first item row sit five lines lower and the
// tax, carrier and volume boxes three lines lower.
Forma FormaAbrentix() {
  Forma f = FormaAbrenta();
  f.colunas = 166;
  f.xx = {8, 102};
  f.natureza = {14, 2}, f.codigoNatureza = {14, 49};
  f.nome = {17, 2}, f.documento = {17, 104}, f.emissao = {17, 148};
  f.endereco = {19, 4}, f.bairro = {19, 79}, f.cep = {19, 124}, f.entrada = {19, 148};
  f.cidade = {21, 4}, f.fone = {21, 66}, f.uf = {21, 95}, f.inscricao = {21, 106};
  f.primeiraLinha = 24, f.linhaAposQuebra = 21;
  f.cCodigo = 2, f.cDescricao = 12, f.cPeso = 72, f.cSituacao = 88, f.cUnidade = 94, f.cQuantidade = 99,
  f.cUnitario = 119, f.cTotal = 145, f.cAliquota = 156;
  f.lAutorizacao = 39, f.lImpostos = 42, f.lTotais = 44, f.lTransp1 = 47, f.lTransp2 = 49, f.lVolume = 51;
  f.pesos = false;
  f.marca = {51, 50}, f.folha = {52, 2}, f.rodape = {63, 144};
  return f;
}

// One row of the item area: a returned product, a discount of a returned
// invoice, or a piece of a returned invoice's body observation.
struct Linha {
  // The type decides which fields Item reads. An observation row sets only its text and leaves the
  // total at 0, so it takes up a row of the page without changing the carried sum.
  enum Tipo { Produto, Desconto, Observacao } tipo = Produto;
  std::string codigo, descricao, situacao, unidade, observacao;
  double peso = 0, quantidade = 0, unitario = 0, total = 0, aliquota = 0, aliquotaIpi = 0, valorIpi = 0,
         desconto = 0;
};

using impressao::Campo;
using impressao::Numero;

// The return's rows: products by code, then discounts, then the observation
// pieces of 130 characters (three at most: what lies beyond 390 is never printed).
std::vector<Linha> Linhas(NotaDevolucao& n, const std::string& marca) {
  std::vector<Linha> linhas;
  db::Query& i = n.Itens();
  for (; !i.Eof(); i.Next()) {
    Linha l;
    // An empty product code is what marks a discount row in the item query; there is no other
    // flag.
    l.tipo = Campo(i, "CODIGO_PRODUTO").empty() ? Linha::Desconto : Linha::Produto;
    l.codigo = Campo(i, "CODIGO_PRODUTO");
    // The label is built from the query's current row, so it has to be taken before Next.
    l.descricao = l.tipo == Linha::Desconto ? nota_devolucao::RotuloDesconto(i) : Campo(i, "DESCRICAO_PRODUTO");
    l.situacao = Campo(i, "CODIGO_SITUACAO_TRIBUTARIA");
    l.unidade = Campo(i, "CODIGO_UNIDADE_MEDIDA");
    l.peso = Numero(i, "PESO");
    l.quantidade = Numero(i, "QUANTIDADE");
    l.unitario = Numero(i, "VALOR_UNITARIO");
    l.total = Numero(i, "VALOR_TOTAL_PRODUTO");
    l.aliquota = Numero(i, "ALIQUOTA_ICMS");
    l.aliquotaIpi = Numero(i, "ALIQUOTA_IPI");
    l.valorIpi = Numero(i, "VALOR_IPI");
    l.desconto = Numero(i, "VALOR_DESCONTO");
    linhas.push_back(l);
  }
  db::Query o(n.nota.GetDatabase());
  o.SQL().SetText("SELECT " + (marca.empty() ? "" : marca + " ") +
                  "NS.OBSERVACOES_CORPO FROM TALVO_MAT.NOTA_SAIDA NS"
                  "  JOIN TALVO_VEN.DEVOLUCAO_CLIENTE_NOTA DCN ON DCN.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"
                  " WHERE DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE AND NS.OBSERVACOES_CORPO IS NOT NULL"
                  " ORDER BY DCN.ID_DEVOLUCAO_CLIENTE_NOTA");
  // The key is read from the main query's current row, so the rows must be gathered while that
  // query stands on the return being composed.
  o.ParamByName("ID_DEVOLUCAO_CLIENTE").SetValue(n.nota.FieldByName("ID_DEVOLUCAO_CLIENTE").Value());
  o.Open();
  for (; !o.Eof(); o.Next()) {
    const std::string texto = Campo(o, "OBSERVACOES_CORPO");
    // The limit of three holds for each returned invoice, not for the return as a whole. A text of
    // 300 characters is cut at positions 1, 131 and 261 into pieces of 130, 130 and 40; one of 100
    // stops at the second, empty piece.
    for (int k = 0; k < 3; ++k) {
      const std::string pedaco = Copia(texto, 1 + 130 * k, 130);
      if (pedaco.empty()) break;
      Linha l;
      l.tipo = Linha::Observacao;
      l.observacao = pedaco;
      linhas.push_back(l);
    }
  }
  o.Close();
  return linhas;
}

// Composes one return; without a printer it only counts the pages it takes.
class Composicao {
 public:
  Composicao(NotaDevolucao& n, const Forma& f, print::ImpressoraMatricial* rd) : n_(n), f_(f), rd_(rd) {}

  // Prints the return over as many pages as it takes; returns how many.
  int Compoe(const std::vector<Linha>& linhas, int paginas) {
    paginas_ = paginas;
    Cabecalho();
    const int total = static_cast<int>(linhas.size());
    int linha = f_.primeiraLinha, naPagina = 0, indice = 0, usadas = 1;
    double soma = 0;
    bool pendente = false, transportado = false;
    for (const Linha& l : linhas) {
      ++linha;
      // A carry of nothing waits for the first row that brings a value.
      if (pendente && soma > 0) {
        // The carry takes a printer line of its own above the row, which is why later pages hold
        // one row less.
        Imp(linha, 10, "DE TRANSPORTE .....  " + Mascara("###,##0.00", soma));
        transportado = true;
        pendente = false;
        ++linha;
      }
      ++naPagina;
      Item(linha, l);
      soma += l.total;
      // The first page closes after its 14th row and, once a carry has been printed, later pages
      // after their 13th. With 30 priced rows the pages hold 14, 13 and 3, so three pages are
      // used. Up to 13 rows in total never break.
      if (naPagina > (transportado ? 12 : 13) && total > 13) {
        pendente = true;
        ++linha;
        Imp(linha, 28, "A TRANSPORTAR....    " + Mascara("##,###,##0.00", soma));
        ++indice;
        // The boxes must be filled before the page is ejected, and the header printed after it.
        // The index is that of the page being closed, starting at 1.
        Asteriscos(indice);
        if (rd_) rd_->Novapagina();
        // Counted outside the printer test, so the dry run arrives at the same number.
        ++usadas;
        Cabecalho();
        linha = f_.linhaAposQuebra;
        naPagina = 0;
      }
    }
    Fechamento();
    return usadas;
  }

 private:
  // Every plain text goes through here, so this one test covers both the dry run, which has no
  // printer, and the fields a form leaves out.
  void Imp(int l, int c, const std::string& t) {
    if (rd_ && c > 0) rd_->Imp(l, c, t);
  }
  void Imp(const Pos& p, const std::string& t) { Imp(p.l, p.c, t); }
  void ImpF(const Pos& p, const std::string& t, print::TipoFonte fonte) {
    if (rd_ && p.c > 0) rd_->ImpF(p.l, p.c, t, {fonte});
  }
  // Inside this class the name hides impressao::Numero, which reads a column of a query.
  void Numero(const Pos& p) { ImpF(p, n_.NumeroImpresso(), print::expandido); }

  // Runs again on every page, from the same main row, so each sheet carries the full customer
  // data.
  void Cabecalho() {
    Imp(f_.xx, "XX");
    Numero({4, 144});
    ImpF(f_.natureza, n_.DescricaoNatureza(), print::comp17);
    Imp(f_.codigoNatureza, n_.Texto("CODIGO_NATUREZA_OPERACAO"));
    Imp(f_.nome, n_.Texto("RAZAO_SOCIAL_CLIENTE"));
    Imp(f_.documento, n_.DocumentoCliente());
    Imp(f_.emissao, n_.Data("DATA_EMISSAO"));
    Imp(f_.endereco, n_.Texto("ENDERECO_CLIENTE"));
    Imp(f_.bairro, n_.Texto("BAIRRO_CLIENTE"));
    Imp(f_.cep, n_.Texto("CEP_CLIENTE"));
    Imp(f_.entrada, n_.Data("DATA_ENTRADA"));
    Imp(f_.cidade, n_.Texto("CIDADE_CLIENTE"));
    Imp(f_.fone, n_.Texto("FONE_CLIENTE"));
    Imp(f_.uf, n_.Texto("UF_CLIENTE"));
    Imp(f_.inscricao, n_.Texto("INSCRICAO_ESTADUAL_CLIENTE"));
  }

  // `linha` moves on by one for each line break of an observation piece.
  void Item(int& linha, const Linha& l) {
    if (l.tipo == Linha::Observacao) {
      if (rd_) {
        int contador = 0;
        ImprimeTextoLinhas(*rd_, linha, contador, l.observacao, 2);
      } else {
        // Moves the line as the printing branch does, one for each carriage return: a piece with
        // two of them moves it by two. Page breaks depend on the number of rows and the sum, not
        // on this line.
        linha += static_cast<int>(std::count(l.observacao.begin(), l.observacao.end(), '\r'));
      }
      return;
    }
    if (l.tipo == Linha::Desconto) {
      Imp(linha, 12, Copia(l.descricao, 1, 40));
      // The amount is printed from the discount's own field, which the carried sum does not
      // include. A discount of zero or less prints its label alone.
      if (l.desconto > 0) Imp(linha, 120, RetRec(Mascara("#,0.00;0", l.desconto), 10));
      return;
    }
    double codigo = 0;
    // A code that reads as a number is formatted again and loses its leading zeros, so "000123"
    // prints as 123; any other code prints as stored.
    Imp(linha, f_.cCodigo,
        RetRec(db::TryStrToFloat(l.codigo, codigo) ? Mascara("#######", codigo) : l.codigo, 7));
    Imp(linha, f_.cDescricao, Copia(l.descricao, 1, 40));
    Imp(linha, f_.cPeso, RetRec(Mascara("#,###,###.000", l.peso), 12));
    Imp(linha, f_.cSituacao, l.situacao);
    Imp(linha, f_.cUnidade, Copia(l.unidade, 1, 3));
    Imp(linha, f_.cQuantidade, RetRec(Mascara("00#.###", l.quantidade), 7));
    Imp(linha, f_.cUnitario, RetRec(Mascara(kMoeda, l.unitario), 10));
    Imp(linha, f_.cTotal, RetRec(Mascara(kMoeda, l.total), 10));
    Imp(linha, f_.cAliquota, Mascara(f_.mascaraAliquota, l.aliquota));
    if (f_.ipi) {
      Imp(linha, 142, Mascara("#0", l.aliquotaIpi));
      Imp(linha, 150, Mascara(kMoeda, l.valorIpi));
    }
  }

  // The boxes of a page that continues, its page line and the number at its foot.
  void Asteriscos(int indice) {
    Imp(f_.lAutorizacao, 12, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
    // The same lines and columns that Fechamento fills with amounts on the last page; they have to
    // change together.
    for (int l : {f_.lImpostos, f_.lTotais})
      for (int c : {12, 44, 80, 110, 138}) Imp(l, c, "******");
    Imp(f_.lTransp1, f_.cTransp1[0], "****************");
    Imp(f_.lTransp1, f_.cTransp1[1], "**");
    Imp(f_.lTransp1, f_.cTransp1[2], "********");
    Imp(f_.lTransp1, f_.cTransp1[3], "********");
    Imp(f_.lTransp2, f_.cTransp2[0], "****************");
    Imp(f_.lTransp2, f_.cTransp2[1], "****************");
    Imp(f_.lTransp2, f_.cTransp2[2], "***");
    Imp(f_.lTransp2, f_.cTransp2[3], "*********");
    Imp(f_.lVolume, f_.cFillVolume[0], "***");
    Imp(f_.lVolume, f_.cFillVolume[1], "*****");
    Imp(f_.lVolume, f_.cFillVolume[2], "*******");
    Imp(f_.lVolume, f_.cFillVolume[3], "*******");
    Imp(f_.folha, "Folha " + db::FormatFloat("00", indice) + " / " + db::FormatFloat("00", paginas_) +
                      " - Continua...");
    Numero(f_.rodape);
  }

  // Runs once, on the last page. The totals come from the main query and not from the sum of the
  // printed rows, so the carry lines have no effect on them.
  void Fechamento() {
    const auto dinheiro = [&](const char* coluna) { return Mascara(kMoeda, n_.Valor(coluna)); };
    Imp(f_.lImpostos, 12, dinheiro("BASE_ICMS"));
    Imp(f_.lImpostos, 44, dinheiro("IMPOSTO_ICMS"));
    // The run leaves the ICMS-ST columns out of the query (substituicao is false), so there is
    // none to read here and two boxes print a fixed zero.
    Imp(f_.lImpostos, 80, "0,00");
    Imp(f_.lImpostos, 110, "0,00");
    Imp(f_.lImpostos, 138, dinheiro("TOTAL_PRODUTOS"));
    Imp(f_.lTotais, 12, dinheiro("FRETE"));
    Imp(f_.lTotais, 44, "0,00");
    Imp(f_.lTotais, 80, dinheiro("DESPESAS_ACESSORIAS"));
    Imp(f_.lTotais, 110, dinheiro("VALOR_TOTAL_IPI"));
    Imp(f_.lTotais, 138, dinheiro("VALOR_TOTAL"));
    Imp(f_.lTransp1, f_.cTransp1[0], n_.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    Imp(f_.lTransp1, f_.cTransp1[1], n_.Texto("TIPO_FRETE"));
    ImpF({f_.lTransp1, f_.cTransp1[2]}, n_.Texto("PLACA_VEICULO"), print::comp12);
    Imp(f_.lTransp1, f_.cTransp1[3], n_.Texto("CGC_TRANSPORTADORA"));
    Imp(f_.lTransp2, f_.cTransp2[0], n_.Texto("ENDERECO_TRANSPORTADORA"));
    Imp(f_.lTransp2, f_.cTransp2[1], n_.Texto("CIDADE_TRANSPORTADORA"));
    Imp(f_.lTransp2, f_.cTransp2[2], n_.Texto("UF_TRANSPORTADORA"));
    Imp(f_.lTransp2, f_.cTransp2[3], n_.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    // A missing quantity leaves the box blank, while a stored 0 prints as 0. The mask drops unused
    // decimals, so 12 prints without any.
    Imp(f_.lVolume, f_.cVolumes, n_.Nulo("QUANTIDADE_VOLUMES") ? "" : db::FormatFloat("0.##########", n_.Valor("QUANTIDADE_VOLUMES")));
    Imp(f_.lVolume, f_.cEspecie, n_.Texto("ESPECIE_VOLUMES"));
    if (f_.pesos) {
      Imp(f_.lVolume, 96, AlinhaDireita(Mascara("#,##0.000", n_.Valor("PESO_BRUTO")), 9));
      Imp(f_.lVolume, 118, AlinhaDireita(Mascara("#,##0.000", n_.Valor("PESO_LIQUIDO")), 9));
    }
    Imp(f_.marca, "ABRENTA");
    // A return of one page gets no page line. Otherwise the last page shows the total twice, as in
    // "Folha 02 / 02".
    if (paginas_ > 1)
      Imp(f_.folha, "Folha " + db::FormatFloat("00", paginas_) + " / " + db::FormatFloat("00", paginas_));
    // The dry run skips this block, so the returned invoices are queried only when they will be
    // printed.
    if (rd_) {
      db::Query& r = n_.Referenciadas();
      for (int linha = 53; linha < 58 && !r.Eof(); ++linha) {
        if (linha == 53) {
          Imp(53, 23, "ENTRADA DEVOLUCAO REFERENTE A:");
          continue;
        }
        Imp(linha, 23, "NOTA FISCAL Nro. " + Campo(r, "NOTA_SAIDA") + " EMITIDA EM: " +
                           (r.FieldByName("DATA_EMISSAO").IsNull()
                                ? std::string()
                                : db::FormatDateTime("dd/mm/yyyy", r.FieldByName("DATA_EMISSAO").AsDateTime())));
        r.Next();
      }
    }
    Numero(f_.rodape);
  }

  NotaDevolucao& n_;
  const Forma& f_;
  // Null in the dry run; whatever touches the printer must test it first.
  print::ImpressoraMatricial* rd_;
  int paginas_ = 1;
};

// Both passes get the same list of rows, so they break at the same places and the queries behind
// the rows run once per return.
void Compoe(NotaDevolucao& n, const Forma& f, const std::string& marca) {
  const std::vector<Linha> linhas = Linhas(n, marca);
  // The page total of the page lines: the pages the same composition takes.
  const int paginas = Composicao(n, f, nullptr).Compoe(linhas, 1);
  Composicao(n, f, &n.rd).Compoe(linhas, paginas);
}

// Abrentix under form control off: one more than the company's highest
// series "6" invoice, entry or outgoing; the first number is 1.
double ProximaNotaAbrentix(db::Connection& c, double empresa) {
  // The outer MAX ignores a side that has no invoice. With 120 as the highest entry and 135 as the
  // highest outgoing number, the result is 136.
  const db::Value v = c.QueryValue(
      "SELECT MAX(N) FROM (SELECT MAX(NOTA_ENTRADA) N FROM TALVO_MAT.NOTA_ENTRADA"
      "  WHERE CODIGO_EMPRESA = :empresa AND serie = '6' AND especie = 'NF'"
      " UNION ALL SELECT MAX(NOTA_SAIDA) N FROM TALVO_MAT.NOTA_SAIDA"
      "  WHERE CODIGO_EMPRESA = :empresa AND serie = '6' AND especie = 'NF') X",
      {{"empresa", empresa}});
  // When neither table has such an invoice the query returns null, which counts as 0 and gives 1.
  return (v.IsNull() ? 0 : v.AsFloat()) + 1;
}

// Only what differs from the defaults of the layout is set here. Unless the form is Abrentix, the
// number stays the one stored on the entry invoice.
void Imprime(void* dono, void* impressora, const Forma& f, bool abrentix, const std::string& marca) {
  nota_devolucao::Layout l;
  l.pagina = {66, f.colunas, print::TamanhoLPP::Seis, print::FonteTamanho::S20cpp};
  l.consultas.marcaPrograma = marca;
  l.consultas.substituicao = false;
  l.consultas.horaEntrada = false;
  l.consultas.observacaoDevolucao = true;
  l.setup = false;
  l.confirma = true;
  // A return whose entry invoice was already printed prints again but is not written back.
  l.guarda = nota_devolucao::Guarda::Entrada;
  if (abrentix) {
    // A number is drawn only for a return neither printed nor with its entry invoice printed.
    l.guarda = nota_devolucao::Guarda::Ambas;
    l.numero = nota_devolucao::Numero::ControleFormulario;
    l.origemNumero = ProximaNotaAbrentix;
  }
  // The form is held by reference, to the static table of the entry point, while the marker is
  // copied.
  l.compoe = [&f, marca](NotaDevolucao& n) { Compoe(n, f, marca); };
  nota_devolucao::Imprime(dono, impressora, l);
}

}  // namespace

void ImprimeNotaDevolucaoAbrentaQuimica(void* dono, void* impressora) {
  static const Forma f = FormaAbrentaQuimica();
  Imprime(dono, impressora, f, false, "");
}

void ImprimeNotaDevolucaoAbrenta(void* dono, void* impressora) {
  const std::string marca = "/*PRG#6214*/";
  // The company is that of the screen's current return, so one form serves the whole selection.
  // Without a screen or a returned invoice it is 0, which matches no entry here, and the Abrenta
  // form prints.
  impressao::DespachaIrma(nota_devolucao::EmpresaDevolucaoAtual(dono, marca),
                          {{6, [&] { ImprimeNotaDevolucaoAbrentaQuimica(dono, impressora); }}});
  static const Forma f = FormaAbrenta();
  Imprime(dono, impressora, f, false, marca);
}

void ImprimeNotaDevolucaoAbrentix(void* dono, void* impressora) {
  static const Forma f = FormaAbrentix();
  Imprime(dono, impressora, f, true, "");
}

// The chemicals form has no name of its own here, because the dispatch on company 6 is its way in.
void RegistraLayoutsNotaDevolucaoAbrenta() {
  RegistraLayoutImpressao("ImprimeNotaDevolucaoAbrenta", TipoImpressao::NotaDevolucao, ImprimeNotaDevolucaoAbrenta);
  RegistraLayoutImpressao("ImprimeNotaDevolucaoAbrentix", TipoImpressao::NotaDevolucao, ImprimeNotaDevolucaoAbrentix);
}
