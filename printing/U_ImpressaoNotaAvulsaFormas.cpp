// The stand-alone invoice forms: the Vessaro plants Selbra and Dunqui, the
// Vessaro firm (which hands companies 4 and 5 to its plants), Solamira, and
// the Lindavar family (Lindavar, Pirelto, Belqui; company 3 goes to the
// Velbrio layout). Every form prints the same blocks in the same order; the
// tables below are the forms, a zero line leaves a block out.
#include <array>
#include <map>
#include <vector>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "printing/ExecucaoImpressao.h"
#include "printing/U_ImpressaoNotaAvulsa.h"
#include "printing/U_ImpressaoNotaSaida.h"
#include "printing/CamposConsulta.h"

using namespace nota_saida;
using nota_avulsa::NotaAvulsa;

namespace {

constexpr const char* kMoeda = "###,###,##0.00";
constexpr const char* kUnitario = "###,###,##0.0000";
// The value is appended straight after this text, so the trailing space is what separates "R$"
// from the digits.
constexpr const char* kFrete = "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ ";

struct Pos {
  int l = 0, c = 0;
  bool Usada() const { return l > 0; }
};

// How BlocoTitulos spreads the titles over the form. The choice also decides which numbers of
// Forma::grade are read, so the two have to be set together.
enum class Titulos {
  Grade,    // per title: line, number, due-date and value columns (value AD 10)
  Lista,    // one per line from the last line of the amount in words (columns of grade[0])
  Faixas,   // slots side by side: number, due date, value on their own lines, each AD 20
  Corrida,  // one after another along the title lines
};

// Pure data: each form function starts from these defaults and overwrites what its paper needs,
// then Compoe reads the result. Unset positions and item columns stay 0 and are skipped, so
// leaving out a field is how a form drops it.
struct Forma {
  impressao::Pagina pagina;
  nota_avulsa::Consultas consultas;
  // Compared with n.corpo, the count of body lines used by items and notes, and not with a line
  // number of the paper.
  int limite = 20;       // body lines of the form
  // The blank line moves the print position but is not added to n.corpo.
  int brancoAbaixo = 0;  // a blank line before the freight text below this count (0: never)
  bool textoFrete = true;
  // header
  Pos xx, numero;
  print::Fontes fonteNumero{print::comp12};
  Pos natureza, codigoNatureza, nome, documento, emissao, endereco, bairro, cep, saida, cidade, fone, uf, inscricao,
      hora;
  // amount in words
  Pos extenso;
  int larguraExtenso = 80, pecasExtenso = 3;
  // titles
  Titulos titulos = Titulos::Grade;
  // Grade reads a whole row as line, number, due date and value columns. Lista reads row 0 without
  // its first number, since the line comes from the amount in words. Faixas reads just the second
  // number of each row. For Grade and Faixas the number of rows is also the number of titles that
  // fit.
  std::vector<std::array<int, 4>> grade;
  int maxTitulos = 0;
  int lNumeroTitulo = 0, lVencimento = 0, lValorTitulo = 0;  // Faixas
  // The first and last title lines, the width that a line may reach and the blank columns between
  // two titles. Solamira, the form that uses Corrida, keeps these defaults.
  int primeiraTitulo = 18, ultimaTitulo = 20, larguraTitulos = 146, passoTitulo = 10;  // Corrida
  // items
  int antesItens = 0;  // the line before the first item
  int cCodigo = 0, largCodigo = 7, cDescricao = 0, largDescricao = 50, pecasDescricao = 4;
  bool descricaoComoGuardada = false;  // one line, not cleaned, joined or cut
  int cQuantidade = 0, cClassificacao = 0, cSituacao = 0, cUnidade = 0, cPeso = 0, cUnitario = 0, largUnitario = 12,
      cTotal = 0, cIcms = 0, cIpi = 0;
  // body notes
  int cCorpo = 0, largCorpo = 122, pecasCorpo = 2;
  // The first piece of an ICMS note and the pieces after it may start in different columns: Selbra
  // prints them at 16 and 11.
  int cIcmsPrimeira = 0, cIcmsSeguintes = 0, largIcms = 122, pecasIcms = 3;
  int cFrete = 0;
  // totals
  int lTotais1 = 0, lTotais2 = 0;
  std::array<int, 5> cTotais{};
  bool substituicaoZero = false;  // the substitution boxes print "0,00"
  // carrier and volumes
  Pos transportadora, tipoFrete, placa, cgcTransportadora, enderecoTransportadora, cidadeTransportadora,
      ufTransportadora, inscricaoTransportadora, volumes, especie, bruto, liquido;
  const char* mascaraPeso = "###.00";
  // what follows the carrier block: the form's own lower part
  std::function<void(NotaAvulsa&, const Forma&)> inferior;
};

using impressao::Campo;
using impressao::Numero;
// A column absent from the query and a null date both give an empty text, so the title still
// prints its other fields.
std::string DataCampo(const db::Query& q, const char* nome) {
  const db::Field* c = q.FindField(nome);
  return c && !c->IsNull() ? db::FormatDateTime("dd/mm/yyyy", c->AsDateTime()) : std::string();
}
// The position is tested here, but the caller has already computed the text. A column that a
// form's query may lack therefore needs its own test before the call, as HORA_SAIDA has in
// Cabecalho.
void Imp(print::ImpressoraMatricial& rd, const Pos& p, const std::string& texto) {
  if (p.Usada()) rd.Imp(p.l, p.c, texto);
}
// The form for running lines: the line comes from a counter, so it is the column that tells
// whether the form has the field, 0 meaning it has not.
void Imp(print::ImpressoraMatricial& rd, int linha, int coluna, const std::string& texto) {
  if (coluna > 0) rd.Imp(linha, coluna, texto);
}
std::string Dinheiro(double v) { return Mascara(kMoeda, v); }
// The description as the item lines print it: cleaned for the printer, its lines joined.
std::string DescricaoLimpa(const std::string& d) { return JuntaLinhas(RemoveAcentosSimbolos(d)); }

void Cabecalho(NotaAvulsa& n, const Forma& f) {
  print::ImpressoraMatricial& rd = n.rd;
  Imp(rd, f.xx, "XX");
  if (f.numero.Usada()) rd.ImpF(f.numero.l, f.numero.c, n.NumeroImpresso(), f.fonteNumero);
  Imp(rd, f.natureza, n.DescricaoNatureza());
  Imp(rd, f.codigoNatureza, n.CodigoNatureza());
  Imp(rd, f.nome, n.Texto("NOME_CLIENTE"));
  Imp(rd, f.documento, n.Documento());
  Imp(rd, f.emissao, n.Data("DATA_EMISSAO"));
  Imp(rd, f.endereco, n.Texto("ENDERECO_CLIENTE"));
  Imp(rd, f.bairro, n.Texto("BAIRRO_CLIENTE"));
  Imp(rd, f.cep, n.Texto("CEP_CLIENTE"));
  Imp(rd, f.saida, n.Data("DATA_SAIDA"));
  Imp(rd, f.cidade, n.Texto("CIDADE_CLIENTE"));
  Imp(rd, f.fone, n.Texto("FONE_CLIENTE"));
  Imp(rd, f.uf, n.Texto("UF_CLIENTE"));
  Imp(rd, f.inscricao, n.Inscricao());
  // The test keeps HORA_SAIDA from being read when the form has no box for it. Solamira depends on
  // this, as it sets semHoraNemSubstituicao for its query and leaves hora unset.
  if (f.hora.Usada()) Imp(rd, f.hora, n.Texto("HORA_SAIDA"));
}

// The amount in words in pieces; returns the line of the last printed piece.
int Extenso(NotaAvulsa& n, const Forma& f) {
  // Capitals by the form's rule: only the letters a to z.
  std::string texto = ValorPorExtenso(n.Valor("VALOR_TOTAL"));
  for (char& ch : texto)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  int linha = f.extenso.l;
  // Starts at the first line so that a text without pieces still returns a usable line. On the
  // Vessaro form, which starts at 25, three pieces print on 25 to 27 and 27 is returned.
  int ultima = f.extenso.l;
  for (const std::string& p : Pecas(texto, f.larguraExtenso, f.pecasExtenso)) {
    n.rd.Imp(linha, f.extenso.c, RemoveAcentosSimbolos(p));
    ultima = linha++;
  }
  return ultima;
}

// Walks the title query until it ends or the form has no room left; a return inside the switch
// ends the whole block, so the remaining titles are not printed. linhaLista matters to the Lista
// arrangement alone.
void BlocoTitulos(NotaAvulsa& n, const Forma& f, int linhaLista) {
  print::ImpressoraMatricial& rd = n.rd;
  db::Query& t = n.Titulos();
  int i = 0;
  int linha = f.primeiraTitulo, coluna = 1;
  for (; !t.Eof(); t.Next(), ++i) {
    const std::string numero = n.NumeroTitulo(Campo(t, "NUMERO_TITULO"));
    const std::string vencimento = DataCampo(t, "DATA_VENCIMENTO");
    const std::string valor = Dinheiro(Numero(t, "VALOR"));
    switch (f.titulos) {
      case Titulos::Grade: {
        if (i >= static_cast<int>(f.grade.size())) return;
        const auto& g = f.grade[static_cast<size_t>(i)];
        rd.Imp(g[0], g[1], numero);
        rd.Imp(g[0], g[2], vencimento);
        rd.Imp(g[0], g[3], AlinhaDireita(valor, 10));
        break;
      }
      case Titulos::Lista: {
        if (i >= f.maxTitulos) return;
        // Row 0 has to exist for this arrangement. The first title shares the line of the last
        // piece of the amount in words and the next ones go below it.
        const auto& g = f.grade[0];
        rd.Imp(linhaLista + i, g[1], numero);
        rd.Imp(linhaLista + i, g[2], vencimento);
        rd.Imp(linhaLista + i, g[3], AlinhaDireita(valor, 10));
        break;
      }
      case Titulos::Faixas: {
        if (i >= static_cast<int>(f.grade.size())) return;
        // All three fields start in the same column and are right-aligned to the same width of 20,
        // so they end flush under each other.
        const int c = f.grade[static_cast<size_t>(i)][1];
        rd.Imp(f.lNumeroTitulo, c, AlinhaDireita(numero, 20));
        rd.Imp(f.lVencimento, c, AlinhaDireita(vencimento, 20));
        rd.Imp(f.lValorTitulo, c, AlinhaDireita(valor, 20));
        break;
      }
      case Titulos::Corrida: {
        const std::string texto = numero + "  " + vencimento + "  " + valor;
        // With a number of 8 characters, a date of 10 and a value of 8, the text is 30 long.
        // Titles go to columns 1, 41 and 81; the fourth would start at 121, and 30 + 121 = 151
        // exceeds 146, so it opens the next line at column 1.
        if (Comprimento(texto) + coluna > f.larguraTitulos) {
          ++linha;
          coluna = 1;
        }
        // Only the title lines: a title past them would print over the items.
        if (linha > f.ultimaTitulo) return;
        rd.Imp(linha, coluna, texto);
        coluna += Comprimento(texto) + f.passoTitulo;
        break;
      }
    }
  }
}

void BlocoItens(NotaAvulsa& n, const Forma& f) {
  print::ImpressoraMatricial& rd = n.rd;
  n.linha = f.antesItens;
  for (db::Query& i = n.Itens(); !i.Eof(); i.Next()) {
    ++n.linha;
    ++n.corpo;
    // Fixed before the description continues below, so that the item's numbers stay on its first
    // line.
    const int linha = n.linha;
    Imp(rd, linha, f.cCodigo, RetRec(Campo(i, "CODIGO_PRODUTO"), f.largCodigo));
    std::vector<std::string> pecas;
    if (f.descricaoComoGuardada) {
      // A single piece means that the loop for further pieces does not run and the item takes
      // exactly one line; largDescricao and pecasDescricao have no effect.
      pecas = {Campo(i, "DESCRICAO")};
    } else {
      pecas = Pecas(DescricaoLimpa(Campo(i, "DESCRICAO")), f.largDescricao, f.pecasDescricao);
    }
    // An item whose description yields no pieces still keeps its line, which was counted above,
    // and prints its other columns.
    if (!pecas.empty()) Imp(rd, linha, f.cDescricao, pecas[0]);
    Imp(rd, linha, f.cQuantidade, RetRec(Mascara("00#.###", Numero(i, "QUANTIDADE")), 7));
    Imp(rd, linha, f.cClassificacao, Copia(Campo(i, "CODIGO_CLASSIFICACAO"), 1, 4));
    Imp(rd, linha, f.cSituacao, Campo(i, "CODIGO_SITUACAO_TRIBUTARIA"));
    Imp(rd, linha, f.cUnidade, Copia(Campo(i, "CODIGO_UNIDADE_MEDIDA"), 1, 3));
    Imp(rd, linha, f.cPeso, RetRec(Mascara("#####.00", Numero(i, "PESO")), 6));
    Imp(rd, linha, f.cUnitario, RetRec(Mascara(kUnitario, Numero(i, "VALOR_UNITARIO")), f.largUnitario));
    Imp(rd, linha, f.cTotal, RetRec(Dinheiro(Numero(i, "VALOR_TOTAL")), 10));
    Imp(rd, linha, f.cIcms, Mascara("#0.0", Numero(i, "ICMS")));
    Imp(rd, linha, f.cIpi, Mascara("#0.0", Numero(i, "IPI")));
    // Starts at 1 because piece 0 is already on the item's line. A description in three pieces
    // thus adds two lines to both counters, and the item uses three body lines in total.
    for (size_t p = 1; p < pecas.size(); ++p) {
      ++n.linha;
      ++n.corpo;
      Imp(rd, n.linha, f.cDescricao, pecas[p]);
    }
  }
}

void BlocoObservacoes(NotaAvulsa& n, const Forma& f) {
  // Moves from the last item line to the first free one, and from here on n.linha is the next line
  // to print. n.corpo stays as it is because nothing has been printed on that line yet.
  ++n.linha;
  ImprimePecas(n.rd, n.linha, n.corpo, Pecas(JuntaLinhas(n.Texto("OBSERVACOES_CORPO")), f.largCorpo, f.pecasCorpo),
               f.cCorpo);
  for (const std::string& obs : n.ObservacoesIcms()) {
    const auto pecas = Pecas(JuntaLinhas(obs), f.largIcms, f.pecasIcms);
    // Prints first and steps down afterwards, the reverse of the item loop, so that n.linha is
    // again a free line for the next note or the freight text.
    for (size_t p = 0; p < pecas.size(); ++p) {
      n.rd.Imp(n.linha, p == 0 ? f.cIcmsPrimeira : f.cIcmsSeguintes, pecas[p]);
      ++n.linha;
      ++n.corpo;
    }
  }
  if (!f.textoFrete) return;
  if (f.brancoAbaixo > 0 && n.corpo < f.brancoAbaixo) ++n.linha;
  // Freight type "1" with a positive value is told in this sentence, while BlocoTotais fills its
  // freight box for type "2" alone, so the amount appears in one of the two places and not in
  // both.
  if (n.Texto("TIPO_FRETE") == "1" && n.Valor("FRETE") > 0) {
    n.rd.Imp(n.linha, f.cFrete, kFrete + Mascara("#,###,##0.00", n.Valor("FRETE")));
    ++n.corpo;
  }
}

// Two rows of five boxes that share the same five columns, so moving an entry of cTotais moves a
// box in both rows.
void BlocoTotais(NotaAvulsa& n, const Forma& f) {
  print::ImpressoraMatricial& rd = n.rd;
  const int l1 = f.lTotais1, l2 = f.lTotais2;
  rd.Imp(l1, f.cTotais[0], Dinheiro(n.Valor("BASE_ICMS")));
  rd.Imp(l1, f.cTotais[1], Dinheiro(n.Valor("IMPOSTO_ICMS")));
  // With substituicaoZero neither substitution column is read, which lets a form print these boxes
  // when its query does not supply them.
  rd.Imp(l1, f.cTotais[2], f.substituicaoZero ? "0,00" : Dinheiro(n.Valor("BASE_ICMS_SUBSTITUICAO")));
  // The column name is asked of the form's query settings, because it has to match the query that
  // those settings produce.
  rd.Imp(l1, f.cTotais[3], f.substituicaoZero ? "0,00" : Dinheiro(n.Valor(f.consultas.ColunaSubstituicao())));
  rd.Imp(l1, f.cTotais[4], Dinheiro(n.Valor("TOTAL_PRODUTOS")));
  rd.Imp(l2, f.cTotais[0], n.Texto("TIPO_FRETE") == "2" ? Dinheiro(n.Valor("FRETE")) : std::string("0,00"));
  rd.Imp(l2, f.cTotais[1], "0,00");
  rd.Imp(l2, f.cTotais[2], Dinheiro(n.Valor("DESPESAS_ACESSORIAS")));
  rd.Imp(l2, f.cTotais[3], Dinheiro(n.Valor("VALOR_TOTAL_IPI")));
  rd.Imp(l2, f.cTotais[4], Dinheiro(n.Valor("VALOR_TOTAL")));
}

// Each field has its own position, so a form can leave out single boxes. The plate goes through
// ImpF to get its own font and therefore needs its own test.
void BlocoTransportadora(NotaAvulsa& n, const Forma& f) {
  print::ImpressoraMatricial& rd = n.rd;
  Imp(rd, f.transportadora, n.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
  Imp(rd, f.tipoFrete, n.Texto("TIPO_FRETE"));
  if (f.placa.Usada()) rd.ImpF(f.placa.l, f.placa.c, n.Texto("PLACA_VEICULO"), {print::comp12});
  Imp(rd, f.cgcTransportadora, n.Texto("CGC_TRANSPORTADORA"));
  Imp(rd, f.enderecoTransportadora, n.Texto("ENDERECO_TRANSPORTADORA"));
  Imp(rd, f.cidadeTransportadora, n.Texto("CIDADE_TRANSPORTADORA"));
  Imp(rd, f.ufTransportadora, n.Texto("UF_TRANSPORTADORA"));
  Imp(rd, f.inscricaoTransportadora, n.Texto("INSCRICAO_ESTADUAL_TRANSP"));
  Imp(rd, f.volumes, n.Texto("QUANTIDADE_VOLUMES"));
  Imp(rd, f.especie, n.Texto("ESPECIE_VOLUMES"));
  Imp(rd, f.bruto, Mascara(f.mascaraPeso, n.Valor("PESO_BRUTO")));
  Imp(rd, f.liquido, Mascara(f.mascaraPeso, n.Valor("PESO_LIQUIDO")));
}

// The ICMS breakdown from the line after `antes`, one row per line; returns
// the line of the last row (`antes` without rows).
int Tributacao(NotaAvulsa& n, int antes, const std::array<int, 5>& c) {
  int linha = antes;
  for (db::Query& t = n.Tributacao(); !t.Eof(); t.Next()) {
    ++linha;
    // The five columns of c are, in order: operation code, tax base, note, tax and rate. Callers
    // pass them positionally, so their order must follow this one.
    n.rd.Imp(linha, c[0], AlinhaDireita(Campo(t, "CODIGO_NATUREZA_OPERACAO"), 7));
    n.rd.Imp(linha, c[1], AlinhaDireita(Mascara("#,###,##0.00", Numero(t, "BASE_CALCULO")), 12));
    n.rd.Imp(linha, c[2], AlinhaEsquerda(Campo(t, "OBSERVACAO"), 22));
    n.rd.Imp(linha, c[3], AlinhaDireita(Mascara("#,###,##0.00", Numero(t, "IMPOSTO_DEBITADO")), 12));
    n.rd.Imp(linha, c[4], Mascara("##0.00", Numero(t, "ALIQUOTA")));
  }
  return linha;
}

// Eight slots, four per line.
void Classificacoes(NotaAvulsa& n, int linha1, const std::array<int, 4>& c) {
  const auto pares = n.Ncm();
  // The index gives both coordinates: pair 5, counted from 0, goes to the second line (5 / 4 = 1)
  // and the second column (5 % 4 = 1). Pairs after the eighth are left out.
  for (size_t i = 0; i < pares.size() && i < 8; ++i) n.rd.Imp(linha1 + static_cast<int>(i / 4), c[i % 4], pares[i]);
}

// The order matters. The amount in words gives the line where a title list starts, the items leave
// n.linha where the notes go on, and both have to be counted in n.corpo before the limit is
// checked. The lower part comes last and sets n.linha anew for its own box.
void Compoe(NotaAvulsa& n, const Forma& f) {
  Cabecalho(n, f);
  int linhaLista = 0;
  if (f.extenso.Usada()) linhaLista = Extenso(n, f);
  BlocoTitulos(n, f, linhaLista);
  BlocoItens(n, f);
  BlocoObservacoes(n, f);
  n.VerificaLimite(f.limite);
  BlocoTotais(n, f);
  BlocoTransportadora(n, f);
  if (f.inferior) f.inferior(n, f);
}

nota_avulsa::Layout LayoutDa(const Forma& f) {
  // The function keeps its own copy of the form, so the layout stays valid after the Forma passed
  // in, often a temporary, is gone.
  return nota_avulsa::Layout{f.pagina, f.consultas, [f](NotaAvulsa& n) { Compoe(n, f); }};
}

// --- the Vessaro plants --------------------------------------------------------------------

// The plants' lower part: production statement and additional notes in the
// box at (statement line, 5), 48 characters a line; the ICMS breakdown beside
// them; the classification list.
struct InferiorPlanta {
  int lDeclaracao, antesTributacao, lClassificacao, lFaixa;
  bool recibo;  // Selbra's delivery receipt with its item list
};

void Planta(NotaAvulsa& n, const InferiorPlanta& p) {
  print::ImpressoraMatricial& rd = n.rd;
  // The notes start in their box with or without the statement.
  n.linha = p.lDeclaracao;
  // Both texts go through the same n.linha, so the notes continue below the statement. At 48
  // characters from column 5 they reach column 52 and stay clear of the breakdown, which starts at
  // 54.
  if (!n.Nulo("SIF")) ImprimePecas(rd, n.linha, n.corpo, Pecas(JuntaLinhas(n.DeclaracaoProducao()), 48, 3), 5);
  if (!n.Nulo("OBSERVACOES_ADICIONAIS"))
    ImprimePecas(rd, n.linha, n.corpo, Pecas(JuntaLinhas(n.Texto("OBSERVACOES_ADICIONAIS")), 48, 6), 5);
  Tributacao(n, p.antesTributacao, {54, 63, 76, 95, 111});
  Classificacoes(n, p.lClassificacao, {54, 70, 86, 102});

  rd.Imp(p.lFaixa, 20, n.Data("DATA_EMISSAO"));
  // The cut includes the label: "Cliente: " takes 9 of the 52 characters, leaving 43 for the name.
  // The text ends at column 87 at the latest, before the total at 90.
  rd.Imp(p.lFaixa, 36, Copia("Cliente: " + n.Texto("NOME_CLIENTE"), 1, 52));
  rd.Imp(p.lFaixa, 90, "Valor Total: " + Dinheiro(n.Valor("VALOR_TOTAL")));
  rd.ImpF(p.lFaixa, 118, n.NumeroImpresso(), {print::comp12});
  if (!p.recibo) return;
  rd.Imp(70, 11, Copia(n.Texto("NOME_CLIENTE"), 1, 52));
  rd.Imp(70, 75, n.NumeroImpresso());
  rd.Imp(70, 114, n.Data("DATA_EMISSAO"));
  int linha = 71;
  // BlocoItens has already read the items to their end, so this second pass relies on n.Itens()
  // handing them back from the first row.
  for (db::Query& i = n.Itens(); !i.Eof(); i.Next()) {
    ++linha;
    rd.Imp(linha, 9, RetRec(Campo(i, "CODIGO_PRODUTO"), 7));
    rd.Imp(linha, 17, Copia(DescricaoLimpa(Campo(i, "DESCRICAO")), 1, 50));
    rd.Imp(linha, 101, RetRec(Mascara("#####.00", Numero(i, "PESO")), 6));
    rd.Imp(linha, 108, RetRec(Mascara(kUnitario, Numero(i, "VALOR_UNITARIO")), 12));
    rd.Imp(linha, 122, RetRec(Dinheiro(Numero(i, "VALOR_TOTAL")), 10));
  }
}

// Dunqui starts from a copy of this form, so a change here also reaches every field that Dunqui
// does not set itself.
Forma Selbra() {
  Forma f;
  f.pagina = {96, 150, print::TamanhoLPP::Oito, print::FonteTamanho::S20cpp};
  f.limite = 20;
  f.brancoAbaixo = 19;
  f.xx = {3, 87}, f.numero = {3, 120};
  f.natureza = {8, 5}, f.codigoNatureza = {8, 48};
  f.nome = {11, 5}, f.documento = {11, 92}, f.emissao = {11, 123};
  f.endereco = {13, 5}, f.bairro = {13, 81}, f.cep = {13, 104}, f.saida = {13, 123};
  f.cidade = {15, 5}, f.fone = {15, 61}, f.uf = {15, 83}, f.inscricao = {15, 92}, f.hora = {15, 123};
  f.titulos = Titulos::Grade;
  f.grade = {{17, 12, 38, 57}, {17, 79, 104, 123}, {18, 12, 38, 57}, {18, 79, 104, 123}, {19, 79, 104, 123}};
  f.antesItens = 21;
  f.cCodigo = 6, f.cDescricao = 16, f.cQuantidade = 68, f.cSituacao = 78, f.cUnidade = 82, f.cPeso = 91,
  f.cUnitario = 104, f.cTotal = 122, f.cIcms = 134;
  f.cCorpo = 16, f.cIcmsPrimeira = 16, f.cIcmsSeguintes = 11, f.cFrete = 16;
  f.lTotais1 = 43, f.lTotais2 = 45;
  f.cTotais = {21, 46, 75, 101, 126};
  f.transportadora = {48, 5}, f.tipoFrete = {48, 89}, f.placa = {48, 92}, f.cgcTransportadora = {48, 120};
  f.enderecoTransportadora = {50, 5}, f.cidadeTransportadora = {50, 74}, f.ufTransportadora = {50, 102},
  f.inscricaoTransportadora = {50, 120};
  f.volumes = {52, 11}, f.especie = {52, 32}, f.bruto = {52, 100}, f.liquido = {52, 120};
  f.inferior = [](NotaAvulsa& n, const Forma&) { Planta(n, {55, 54, 62, 66, true}); };
  return f;
}

// Lists just the differences from Selbra. Fields not named here, such as the issue date, the
// district and the description column, keep Selbra's places.
Forma Dunqui() {
  Forma f = Selbra();
  f.consultas.marcaPrograma = "/*PRG#7919*/";
  f.consultas.substituicaoComoValor = true;
  f.xx = {2, 85}, f.numero = {2, 120};
  f.natureza = {7, 5}, f.codigoNatureza = {7, 47};
  f.nome = {10, 5}, f.documento = {11, 88};
  f.endereco = {12, 5}, f.cep = {13, 103};
  f.cidade = {14, 5}, f.uf = {15, 81};
  f.grade.resize(4);
  f.antesItens = 20;
  f.cQuantidade = 72, f.cSituacao = 83, f.cUnidade = 87, f.cUnitario = 100, f.cTotal = 118, f.cIcms = 133;
  f.lTotais1 = 39, f.lTotais2 = 41;
  f.transportadora = {44, 5}, f.tipoFrete = {45, 89}, f.placa = {45, 91}, f.cgcTransportadora = {45, 120};
  f.enderecoTransportadora = {46, 5}, f.cidadeTransportadora = {47, 74}, f.ufTransportadora = {47, 102},
  f.inscricaoTransportadora = {47, 120};
  f.volumes = {48, 11}, f.especie = {48, 32}, f.bruto = {49, 100}, f.liquido = {49, 120};
  // Replaces the lower part copied from Selbra, which would otherwise print at Selbra's lines and
  // add its receipt.
  f.inferior = [](NotaAvulsa& n, const Forma&) { Planta(n, {51, 51, 59, 64, false}); };
  return f;
}

// The firm's own form.
Forma Vessaro() {
  Forma f;
  f.pagina = {86, 160, print::TamanhoLPP::Oito, print::FonteTamanho::S20cpp};
  f.consultas.substituicaoComoValor = true;
  f.limite = 20;
  f.brancoAbaixo = 19;
  f.numero = {4, 98}, f.xx = {6, 98};
  f.natureza = {12, 1}, f.codigoNatureza = {12, 52};
  f.nome = {16, 1}, f.documento = {16, 96}, f.emissao = {16, 140};
  f.endereco = {19, 1}, f.bairro = {19, 83}, f.cep = {19, 112}, f.saida = {19, 140};
  f.cidade = {21, 1}, f.fone = {21, 61}, f.uf = {21, 89}, f.inscricao = {21, 96}, f.hora = {21, 140};
  f.extenso = {25, 14};
  f.titulos = Titulos::Lista;
  f.grade = {{0, 101, 123, 145}};
  f.maxTitulos = 5;
  f.antesItens = 32;
  f.cCodigo = 1, f.cDescricao = 11, f.cQuantidade = 60, f.cClassificacao = 70, f.cSituacao = 76, f.cUnidade = 84,
  f.cPeso = 97, f.cUnitario = 113, f.largUnitario = 10, f.cTotal = 135, f.cIcms = 149, f.cIpi = 155;
  f.cCorpo = 11, f.largCorpo = 150, f.cIcmsPrimeira = 11, f.cIcmsSeguintes = 11, f.largIcms = 143, f.cFrete = 11;
  f.lTotais1 = 56, f.lTotais2 = 59;
  f.cTotais = {19, 50, 85, 115, 145};
  f.transportadora = {63, 2}, f.tipoFrete = {63, 95}, f.placa = {63, 100}, f.cgcTransportadora = {63, 126};
  f.enderecoTransportadora = {65, 2}, f.cidadeTransportadora = {65, 90}, f.ufTransportadora = {65, 120},
  f.inscricaoTransportadora = {65, 126};
  f.volumes = {68, 11}, f.especie = {68, 20}, f.bruto = {68, 120}, f.liquido = {68, 146};
  f.inferior = [](NotaAvulsa& n, const Forma&) {
    print::ImpressoraMatricial& rd = n.rd;
    // The statement goes out as one uncut line, unlike at the plants, and company 15 prints none
    // even when SIF is filled.
    if (n.Valor("CODIGO_EMPRESA") != 15 && !n.Nulo("SIF")) rd.Imp(71, 2, n.DeclaracaoProducao());
    n.linha = Tributacao(n, 71, {81, 90, 103, 128, 145}) + 1;
    const std::string adicionais = JuntaLinhas(n.Texto("OBSERVACOES_ADICIONAIS"));
    ImprimePecas(rd, n.linha, n.corpo, Pecas(adicionais, 70, 2), 2);
    Classificacoes(n, 77, {84, 100, 116, 132});
    rd.Imp(86, 36, Copia("Cliente: " + n.Texto("NOME_CLIENTE"), 1, 60));
    rd.Imp(86, 104, "Valor Total: " + Dinheiro(n.Valor("VALOR_TOTAL")));
  };
  return f;
}

// --- Solamira --------------------------------------------------------------------------------

Forma Solamira() {
  Forma f;
  f.pagina = {66, 160, print::TamanhoLPP::Seis, print::FonteTamanho::S20cpp, true};
  f.consultas.unidadeDaLinha = true;
  // Goes together with two settings further down: no position for hora, and substituicaoZero, so
  // that neither the hour nor the substitution values are asked of the query.
  f.consultas.semHoraNemSubstituicao = true;
  f.limite = 13;
  f.brancoAbaixo = 12;
  f.xx = {4, 96}, f.numero = {4, 128};
  f.natureza = {9, 1}, f.codigoNatureza = {9, 52};
  f.nome = {12, 1}, f.documento = {12, 96}, f.emissao = {12, 138};
  f.endereco = {14, 1}, f.bairro = {14, 83}, f.cep = {14, 111}, f.saida = {14, 138};
  f.cidade = {16, 1}, f.fone = {16, 68}, f.uf = {16, 89}, f.inscricao = {16, 96};
  f.titulos = Titulos::Corrida;
  f.antesItens = 21;
  // cQuantidade and cIpi are not set, so this form prints no quantity and no IPI rate on its item
  // lines.
  f.cCodigo = 1, f.largCodigo = 5, f.cDescricao = 9, f.descricaoComoGuardada = true;
  f.cClassificacao = 76, f.cSituacao = 84, f.cUnidade = 93, f.cPeso = 97, f.cUnitario = 108, f.largUnitario = 10,
  f.cTotal = 127, f.cIcms = 145;
  f.cCorpo = 9, f.largCorpo = 150, f.cIcmsPrimeira = 9, f.cIcmsSeguintes = 9, f.largIcms = 143, f.cFrete = 11;
  f.lTotais1 = 41, f.lTotais2 = 43;
  f.cTotais = {19, 50, 85, 115, 140};
  f.substituicaoZero = true;
  f.transportadora = {46, 2}, f.tipoFrete = {46, 73}, f.placa = {46, 79}, f.cgcTransportadora = {46, 105};
  f.enderecoTransportadora = {48, 2}, f.cidadeTransportadora = {48, 70}, f.ufTransportadora = {48, 97},
  f.inscricaoTransportadora = {48, 105};
  f.volumes = {50, 11}, f.especie = {50, 20}, f.bruto = {50, 105}, f.liquido = {50, 138};
  f.mascaraPeso = "###.000";
  return f;
}

// --- the Lindavar family ----------------------------------------------------------------------

// Where the Pirelto and Belqui forms differ from the Lindavar one.
struct Familia {
  Pos xx, numero;
  print::Fontes fonteNumero;
  int lNatureza, lCliente, lSaida, lEndereco, lCidade;
  int lTitulos[3];
  int antesItens, lTotais1, lTotais2;
  int lTransportadora, cTipoFrete, cPlaca, lEnderecoTransp, lVolumes, cEspecie;
  // The zero rule holds for the breakdown heading and the classification list. antesAdicionais is
  // used without such a test and is the line above the first note.
  int antesAdicionais, lCabecalhoTributacao, lClassificacao;  // 0: not printed
};

Forma Lindavar(const Familia& d) {
  Forma f;
  f.pagina = {100, 165, print::TamanhoLPP::Oito, print::FonteTamanho::S20cpp};
  f.consultas.unidadeDaLinha = true;
  f.limite = 20;
  f.textoFrete = false;
  f.xx = d.xx, f.numero = d.numero, f.fonteNumero = d.fonteNumero;
  f.natureza = {d.lNatureza, 12}, f.codigoNatureza = {d.lNatureza, 58};
  f.nome = {d.lCliente, 12}, f.documento = {d.lCliente, 110}, f.emissao = {d.lCliente, 149};
  f.saida = {d.lSaida, 149};
  f.endereco = {d.lEndereco, 12}, f.bairro = {d.lEndereco, 86}, f.cep = {d.lEndereco, 120};
  f.cidade = {d.lCidade, 12}, f.fone = {d.lCidade, 66}, f.uf = {d.lCidade, 97}, f.inscricao = {d.lCidade, 104};
  f.titulos = Titulos::Faixas;
  // Four slots, of which just the column is read. Each is 20 wide, so the first covers columns 59
  // to 78 and the next starts at 85.
  f.grade = {{0, 59, 0, 0}, {0, 85, 0, 0}, {0, 113, 0, 0}, {0, 139, 0, 0}};
  f.lNumeroTitulo = d.lTitulos[0], f.lVencimento = d.lTitulos[1], f.lValorTitulo = d.lTitulos[2];
  f.antesItens = d.antesItens;
  f.cCodigo = 11, f.cDescricao = 20, f.largDescricao = 45, f.cQuantidade = 79, f.cSituacao = 91, f.cUnidade = 99,
  f.cPeso = 109, f.cUnitario = 124, f.largUnitario = 10, f.cTotal = 145, f.cIcms = 157;
  f.cCorpo = 20, f.largCorpo = 133, f.cIcmsPrimeira = 20, f.cIcmsSeguintes = 20, f.largIcms = 133;
  f.lTotais1 = d.lTotais1, f.lTotais2 = d.lTotais2;
  f.cTotais = {23, 52, 83, 111, 141};
  f.substituicaoZero = true;
  f.transportadora = {d.lTransportadora, 12}, f.tipoFrete = {d.lTransportadora, d.cTipoFrete},
  f.placa = {d.lTransportadora, d.cPlaca}, f.cgcTransportadora = {d.lTransportadora, 133};
  f.enderecoTransportadora = {d.lEnderecoTransp, 12}, f.cidadeTransportadora = {d.lEnderecoTransp, 87},
  f.ufTransportadora = {d.lEnderecoTransp, 127}, f.inscricaoTransportadora = {d.lEnderecoTransp, 133};
  f.volumes = {d.lVolumes, 15}, f.especie = {d.lVolumes, d.cEspecie}, f.bruto = {d.lVolumes, 120},
  f.liquido = {d.lVolumes, 141};
  f.mascaraPeso = "###.000";
  // Captures the Familia by value, so the stored function does not depend on the reference passed
  // to Lindavar.
  f.inferior = [d](NotaAvulsa& n, const Forma&) {
    print::ImpressoraMatricial& rd = n.rd;
    n.linha = d.antesAdicionais + 1;
    if (!n.Nulo("OBSERVACOES_ADICIONAIS"))
      ImprimePecas(rd, n.linha, n.corpo, Pecas(JuntaLinhas(n.Texto("OBSERVACOES_ADICIONAIS")), 70, 6), 12);
    if (d.lCabecalhoTributacao > 0) {
      // The heading prints when there are rows to stand under it. Its line is also the line before
      // the first row for Tributacao, so rows follow directly: heading on 78, first row on 79 for
      // Lindavar.
      if (!n.Tributacao().IsEmpty())
        rd.Imp(d.lCabecalhoTributacao, 97, "Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota");
      Tributacao(n, d.lCabecalhoTributacao, {98, 104, 117, 135, 152});
    }
    if (d.lClassificacao > 0) Classificacoes(n, d.lClassificacao, {91, 107, 123, 139});
  };
  return f;
}

// These tables are filled by position, in the order in which Familia declares its members. Nearly
// all are plain integers, so two swapped values or a member inserted midway would still compile
// and just print in the wrong place.
const Familia kLindavar{{6, 108}, {4, 106}, {print::comp12}, 14, 18, 20, 21, 23, {26, 28, 29}, 34, 61, 64,
                        68, 99, 104, 71, 73, 28, 78, 78, 85};
const Familia kPirelto{{}, {1, 127}, {print::expandido}, 11, 15, 18, 18, 20, {23, 25, 26}, 31, 58, 61,
                       65, 102, 107, 67, 70, 28, 75, 75, 82};
// The two closing zeros leave out the ICMS breakdown with its heading and the classification list,
// so the additional notes are the whole lower part.
const Familia kBelqui{{}, {7, 106}, {print::comp12}, 13, 17, 19, 20, 22, {27, 29, 30}, 33, 60, 63,
                      67, 99, 104, 70, 72, 45, 78, 0, 0};

Forma Belqui() {
  Forma f = Lindavar(kBelqui);
  f.consultas.transportadoraEmBranco = true;
  f.consultas.baseZeroSemIcms = true;
  return f;
}

// The family heads hand company 3 to the Velbrio layout.
void LindavarComVelbrio(void* dono, void* impressora, const Forma& f) {
  // Nothing here tests whether the selection was handed over, so the family's own form prints
  // whenever this call returns. The Velbrio layout is reached by its registered name, which has to
  // match this text exactly.
  impressao::DespachaIrma(impressao::EmpresaDaSelecao(DataModule_Library->Database1),
                          {{3, [&] { ImprimeLayout("ImprimeNotaAvulsaVelbrio", TipoImpressao::NotaAvulsa, dono,
                                                   impressora); }}});
  nota_avulsa::Imprime(dono, impressora, LayoutDa(f));
}

}  // namespace

void ImprimeNotaAvulsaVessaroSelbra(void* dono, void* impressora) {
  // Built on the first call and kept for later ones, which is possible because the form holds
  // positions and settings but no invoice data.
  static const nota_avulsa::Layout l = LayoutDa(Selbra());
  nota_avulsa::Imprime(dono, impressora, l);
}

void ImprimeNotaAvulsaVessaroDunqui(void* dono, void* impressora) {
  static const nota_avulsa::Layout l = LayoutDa(Dunqui());
  nota_avulsa::Imprime(dono, impressora, l);
}

void ImprimeNotaAvulsaVessaro(void* dono, void* impressora) {
  // Maps the company of the selection to the plant's routine. As the result is not tested, the
  // firm's own form below prints whenever the call returns.
  impressao::DespachaIrma(impressao::EmpresaDaSelecao(DataModule_Library->Database1),
                          {{4, [&] { ImprimeNotaAvulsaVessaroSelbra(dono, impressora); }},
                           {5, [&] { ImprimeNotaAvulsaVessaroDunqui(dono, impressora); }}});
  static const nota_avulsa::Layout l = LayoutDa(Vessaro());
  nota_avulsa::Imprime(dono, impressora, l);
}

void ImprimeNotaAvulsaSolamira(void* dono, void* impressora) {
  static const nota_avulsa::Layout l = LayoutDa(Solamira());
  nota_avulsa::Imprime(dono, impressora, l);
}

// The form is built before LindavarComVelbrio looks at the company, and anew on each call, unlike
// the static layouts above.
void ImprimeNotaAvulsaLindavar(void* dono, void* impressora) { LindavarComVelbrio(dono, impressora, Lindavar(kLindavar)); }
void ImprimeNotaAvulsaPirelto(void* dono, void* impressora) { LindavarComVelbrio(dono, impressora, Lindavar(kPirelto)); }
void ImprimeNotaAvulsaBelqui(void* dono, void* impressora) { LindavarComVelbrio(dono, impressora, Belqui()); }

void RegistraLayoutsNotaAvulsa() {
  // The texts are the keys under which the layouts are looked up, so renaming a function must not
  // change its text unless those who ask for it by name change too.
  const std::pair<const char*, void (*)(void*, void*)> layouts[] = {
      {"ImprimeNotaAvulsaVessaroSelbra", &ImprimeNotaAvulsaVessaroSelbra},
      {"ImprimeNotaAvulsaVessaroDunqui", &ImprimeNotaAvulsaVessaroDunqui},
      {"ImprimeNotaAvulsaVessaro", &ImprimeNotaAvulsaVessaro},
      {"ImprimeNotaAvulsaSolamira", &ImprimeNotaAvulsaSolamira},
      {"ImprimeNotaAvulsaLindavar", &ImprimeNotaAvulsaLindavar},
      {"ImprimeNotaAvulsaPirelto", &ImprimeNotaAvulsaPirelto},
      {"ImprimeNotaAvulsaBelqui", &ImprimeNotaAvulsaBelqui},
  };
  for (const auto& [nome, rotina] : layouts)
    RegistraLayoutImpressao(nome, TipoImpressao::NotaAvulsa, LayoutImpressao2(rotina));
}
