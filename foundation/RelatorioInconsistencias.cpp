#include "foundation/RelatorioInconsistencias.h"

#include "platform/report/FonteDataSet.h"
#include "platform/report/Relatorio.h"

namespace {

report::Elemento Texto(const std::string& t, double x, double y, double largura, double altura = 5,
                       bool negrito = false, report::Alinhamento al = report::Alinhamento::Esquerda) {
  report::Elemento e;
  e.tipo = report::TipoElemento::Texto;
  e.texto = t;
  e.x = x;
  e.y = y;
  e.largura = largura;
  e.altura = altura;
  e.alinhamento = al;
  if (negrito) {
    report::Fonte f;
    f.tamanho = 8;
    f.negrito = true;
    e.fonte = f;
  }
  return e;
}

report::Elemento Campo(const std::string& campo, double x, double largura, const std::string& formato = {}) {
  report::Elemento e;
  e.tipo = report::TipoElemento::Campo;
  e.campo = campo;
  e.x = x;
  e.largura = largura;
  e.altura = 4.5;
  e.formato = formato;
  return e;
}

report::Elemento Linha(double y, double largura) {
  report::Elemento e;
  e.tipo = report::TipoElemento::Linha;
  e.y = y;
  e.largura = largura;
  return e;
}

// Columns: x and width in millimetres on the 190 mm of an A4 page.
struct Coluna {
  const char* titulo;
  const char* campo;
  double x, largura;
  const char* formato;
};
const Coluna kColunas[] = {
    {"Empresa", "CODIGO_EMPRESA", 0, 15, ""},  {"Espécie", "ESPECIE", 16, 20, ""},
    {"Data", "DATA", 37, 18, "dd/mm/yyyy"},    {"Chave", "CHAVE", 56, 32, ""},
    {"Documento", "DOCUMENTO", 89, 22, ""},    {"Descrição", "DESCRICAO_ERRO", 112, 78, ""},
};

}  // namespace

report::Modelo ModeloInconsistenciasContabeis(const std::string& empresa, const std::string& periodo) {
  report::Modelo m;
  m.titulo = "Relação Inconsistências Contabilização";
  m.fonte.tamanho = 8;
  const double largura = m.LarguraUtilMm();

  report::Elemento titulo = Texto("[Titulo]", 0, 0, largura, 7, true, report::Alinhamento::Centro);
  titulo.fonte->tamanho = 12;
  m.cabecalhoPagina.altura = 19;
  m.cabecalhoPagina.elementos = {titulo,
                                 Texto("Empresa:", 0, 8, 18, 5, true),
                                 Texto(empresa, 19, 8, largura - 19),
                                 Texto("Período:", 0, 13, 18, 5, true),
                                 Texto(periodo, 19, 13, largura - 19),
                                 Linha(18.5, largura)};

  m.cabecalhoColunas.altura = 6;
  m.detalhe.altura = 5;
  for (const Coluna& c : kColunas) {
    m.cabecalhoColunas.elementos.push_back(Texto(c.titulo, c.x, 0, c.largura, 5, true));
    report::Elemento campo = Campo(c.campo, c.x, c.largura, c.formato);
    campo.quebraLinha = std::string(c.campo) == "DESCRICAO_ERRO";  // the full text, as a memo
    m.detalhe.elementos.push_back(campo);
  }
  m.cabecalhoColunas.elementos.push_back(Linha(5.5, largura));

  m.rodapePagina.altura = 6;
  m.rodapePagina.elementos = {Linha(0.5, largura), Texto("Emissão: [Data] [Hora]", 0, 1, 80),
                              Texto("Pag.: [Pagina]", largura - 40, 1, 40, 5, false, report::Alinhamento::Direita)};
  return m;
}

void ImprimeInconsistenciasContabeis(db::DataSet& Q_Inconsistencia, const std::string& empresa,
                                     const std::string& periodo) {
  report::Relatorio r(ModeloInconsistenciasContabeis(empresa, periodo));
  report::FonteDataSet fonte(Q_Inconsistencia);
  r.dados.Tabela("principal", fonte);
  r.Imprime();
}
